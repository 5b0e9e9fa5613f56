#include "ink_batch.h"

#include "channels.h"
#include "code_forms.h"
#include "code_writer.h"
#include "printed_colour.h"
#include "screen_inks.h"
#include "written_inks.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Codes taken at a time from the common counter: a few milliseconds' work.
constexpr std::size_t kShare = 32;

// How the codes that do not print are summed up: "do not print on coated
// paper (FOGRA39)", or "does not" for one.
std::string GamutSummary(const std::optional<PrintSource> &print, const char *verb)
{
    if (!print)
        return "";
    return std::string(verb) + " not print " + print->where();
}

} // namespace

std::size_t WriteInks(char *out, InkMix inks)
{
    char *end = WriteInkNumbers(out, inks);
    *end++ = '\n';
    return static_cast<std::size_t>(end - out);
}

InkBatch::InkBatch(const InkSettings &settings, std::string title, std::vector<std::string> titles,
                   OutputBuffer &output, bool append)
    : settings_(settings), titles_(std::move(titles)), title_(std::move(title) + "\n"),
      output_(output), append_(append),
      outOfGamut_(GamutSummary(settings.print, "do"), GamutSummary(settings.print, "does"))
{
    if (settings.print) // loads the profile now, so that a fault shows before a thread starts
        PrepareInkSearch(*settings.print);
}

InkBatch::~InkBatch() = default;

void InkBatch::startInput(const std::string &name)
{
    flush();
    input_ = name;
}

void InkBatch::addUsable(const ColourCodeRead &colour, std::uint64_t line)
{
    codes_[codeCount_] = colour.colour;
    ownLab_[codeCount_] = colour.lab.has_value();
    alpha_[codeCount_] = colour.alpha;
    if (colour.lab)
        labs_[codeCount_] = *colour.lab;
    ++codeCount_;
    lines_[size_] = line;
    add(Answer::Inks);
}

void InkBatch::addUsable(Rgb8 code, std::uint64_t line)
{
    ColourCodeRead colour;
    colour.colour = code;
    addUsable(colour, line);
}

// The colour the inks aim at: its own CIELAB, or its code's.
LabColour InkBatch::targetOf(std::size_t code) const
{
    return ownLab_[code] ? labs_[code] : ScreenLab(codes_[code]);
}

void InkBatch::add(Answer answer)
{
    if (append_)
        echoed_.close(size_);
    answers_[size_++] = answer;
    if (size_ == kCapacity || (append_ && echoed_.bytes() > kEchoedBytesLimit))
        flush();
}

void InkBatch::solve()
{
    const std::size_t count = codeCount_;
    if (!settings_.print) {
        for (std::size_t i = 0; i < count; ++i) {
            PrintedInks &answer = inks_[i];
            answer.inks = ScreenInksFor(codes_[i]);
            answer.printable = true;
            if (settings_.details) {
                const InkMix &mix = answer.inks;
                answer.printed = {static_cast<std::uint8_t>(ChannelFromPercents(mix.k, mix.c)),
                                  static_cast<std::uint8_t>(ChannelFromPercents(mix.k, mix.m)),
                                  static_cast<std::uint8_t>(ChannelFromPercents(mix.k, mix.y))};
                answer.deltaE = DeltaE2000(targetOf(i), ScreenLab(answer.printed));
            }
        }
        return;
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        LabColour targets[kShare];
        for (std::size_t from; (from = next.fetch_add(kShare)) < count;) {
            const std::size_t share = std::min(kShare, count - from);
            for (std::size_t i = 0; i < share; ++i)
                targets[i] = targetOf(from + i);
            FindPrintedInks(*settings_.print, settings_.inkLimit, targets, &inks_[from], share,
                            settings_.rule);
        }
    };
    HelperThread *helper = count > kShare ? helper_.get() : nullptr;
    if (helper)
        helper->start(work);
    work();
    if (helper)
        helper->wait();
}

void InkBatch::flush()
{
    echoed_.keep();
    if (output_.state() != OutputBuffer::State::Writing) { // no answer would reach anyone
        echoed_.drop(size_);
        size_ = codeCount_ = 0;
        return;
    }
    solve();
    std::size_t code = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        const PrintedInks *inks = answers_[i] == Answer::Inks ? &inks_[code] : nullptr;
        if (append_)
            writeAppended(i, answers_[i], inks);
        else if (answers_[i] == Answer::Title)
            output_.write(title_.data(), title_.size());
        else
            output_.commit(
                writeAnswer(output_.reserve(OutputBuffer::kReserveLimit), answers_[i], inks));
        if (inks && !inks->printable) {
            if (outOfGamut_.namesNext()) // its answer first, as on a terminal it belongs
                output_.flush();
            // Once the output has gone, nothing more is said of its lines.
            if (output_.state() == OutputBuffer::State::Writing)
                outOfGamut_.add(lines_[i] == 0 ? "" : LineWhere(input_, lines_[i]),
                                outOfGamutText(code, *inks));
        }
        if (inks && alpha_[code] && settings_.details &&
            output_.state() == OutputBuffer::State::Writing)
            alphaLeftOut_.add(lines_[i] == 0 ? "" : LineWhere(input_, lines_[i]),
                              "its alpha is left out: inks print opaque");
        code += inks ? 1 : 0;
    }
    echoed_.drop(size_); // a line still being read stays
    size_ = codeCount_ = 0;
}

// A long line that has not ended: the lines before it are answered and
// written, then its bytes so far.
void InkBatch::streamOpenLine()
{
    if (size_ != 0)
        flush();
    const auto write = [this](const char *text, std::size_t size) { output_.write(text, size); };
    echoed_.streamOpenLine(write);
}

void InkBatch::writeAppended(std::size_t index, Answer answer, const PrintedInks *inks)
{
    const LineFormat format = echoed_.formatOf(index);
    appended_.clear();
    std::string_view cells[6];
    std::size_t count = 0;
    char text[OutputBuffer::kReserveLimit];
    if (answer == Answer::Title) {
        for (const std::string &title : titles_)
            cells[count++] = title;
    } else if (answer != Answer::Empty) {
        // The answer as one line, "20 40 60 10 #c5986c 0.18", cut into cells
        // at the blanks outside brackets ("lab(62.1 10.4 29.7)" is one).
        const std::size_t size = writeAnswer(text, answer, inks) - 1;
        std::size_t start = 0;
        int depth = 0;
        for (std::size_t at = 0; at <= size; ++at) {
            const char ch = at < size ? text[at] : ' ';
            depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
            if (ch == ' ' && depth == 0) {
                cells[count++] = std::string_view(text + start, at - start);
                start = at + 1;
            }
        }
    }
    AppendAnswer(appended_, format, cells, count);
    output_.write(appended_.data(), appended_.size());
}

std::size_t InkBatch::writeAnswer(char *out, Answer answer, const PrintedInks *inks) const
{
    switch (answer) {
    case Answer::Inks: {
        std::size_t size = WriteInks(out, inks->inks);
        if (settings_.details) {
            char *p = out + size - 1; // over the newline
            *p++ = ' ';
            if (settings_.form == CodeForm::Hex) {
                p += WriteCode(p, inks->printed) - 1;
            } else { // a CSS function holds the printed colour unclipped
                const InkMix &mix = inks->inks;
                const LabColour lab = settings_.print
                                          ? PrintedLab(*settings_.print, mix.c, mix.m, mix.y, mix.k)
                                          : LabColour{};
                p += WriteInForm(p, settings_.form, inks->printed,
                                 settings_.print ? &lab : nullptr) -
                     1;
            }
            p += std::snprintf(p, 16, " %.2f\n", std::min(inks->deltaE, 999.0));
            size = static_cast<std::size_t>(p - out);
        }
        return size;
    }
    case Answer::Placeholder: {
        const std::string placeholder =
            std::string(kInkPlaceholder) + (settings_.details ? " #------ -\n" : "\n");
        std::memcpy(out, placeholder.data(), placeholder.size());
        return placeholder.size();
    }
    case Answer::Empty:
        *out = '\n';
        return 1;
    case Answer::Title:
        break; // written apart: titles may be long
    }
    return 0;
}

std::string InkBatch::outOfGamutText(std::size_t code, const PrintedInks &inks) const
{
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.1f", inks.deltaE);
    // A colour no code holds is named by its CIELAB, not by a stand-in.
    const std::string colour =
        ownLab_[code] ? WrittenIn(CodeForm::Lab, codes_[code], labs_[code]) : CodeOf(codes_[code]);
    std::string text = colour + " does not print " + settings_.print->where();
    if (settings_.inkLimit != 0)
        text += " within " + std::to_string(settings_.inkLimit) + " % ink";
    return text + "; the nearest mix prints as " + CodeOf(inks.printed) + ", dE00 " + distance;
}
