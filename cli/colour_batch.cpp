#include "colour_batch.h"

#include "channels.h"
#include "format_scan.h"

#include <cstring>

ColourBatch::ColourBatch(bool safeColors, std::optional<PrintSource> print, CodeForm format,
                         std::string title, OutputBuffer &output, bool append)
    : safeColors_(safeColors), print_(print), format_(format),
      printedLab_(print && !safeColors && format != CodeForm::Hex && format != CodeForm::Rgb),
      title_(append ? title : AnswerLine(title)), output_(output), append_(append)
{
    for (std::int32_t k = 0; k <= 100; ++k)
        for (std::int32_t ink = 0; ink <= 100; ++ink)
            screenChannel_[k][ink] = static_cast<std::uint8_t>(ChannelFromPercents(k, ink));
    for (std::int32_t v = 0; v < 256; ++v) {
        std::int32_t level = v;
        SnapToSafe(level);
        safeLevel_[v] = static_cast<std::uint8_t>(level);
    }
    char sample[OutputBuffer::kReserveLimit];
    const std::string_view answer(sample, WriteInForm(sample, format, {255, 255, 255}) - 1);
    for (unsigned seen = 0; seen < 16; ++seen) {
        const char separator = UnquotedSeparator(seen);
        const bool quoted = (seen & line_format::kQuote) ||
                            answer.find(separator) != std::string_view::npos ||
                            answer.find('"') != std::string_view::npos;
        plainSeparator_[seen] = quoted ? 0 : separator;
    }
    if (print) // loads the profile now, so that a fault shows before a thread starts
        PrintedColours(*print, nullptr, nullptr, 0);
    if (printedLab_)
        for (Batch *batch : {filling_.get(), answering_.get()})
            batch->labs.reset(new LabColour[kCapacity]);
}

ColourBatch::~ColourBatch()
{
    waitForHelper();
}

void ColourBatch::waitForHelper()
{
    if (helperAnswering_) {
        helper_.get()->wait();
        helperAnswering_ = false;
    }
}

void ColourBatch::handOver()
{
    // The lines' bytes are copied out of the read buffer first, whoever
    // answers: the answers are written after the lines as kept.
    filling_->echoed.keep();
    HelperThread *helper = print_ ? nullptr : helper_.get();
    if (!helper) {
        answerHere(*filling_);
        writeOn(*filling_);
        return;
    }
    waitForHelper(); // the batch before is written, and the output the main thread's again
    std::swap(filling_, answering_);
    Batch *job = answering_.get();
    helper->start([this, job] {
        answerOnScreen(*job);
        writeOn(*job);
    });
    helperAnswering_ = true;
}

// A long line that has not ended: the lines before it are answered and
// written, then its bytes so far.
void ColourBatch::streamOpenLine()
{
    if (filling_->size != 0 || helperAnswering_)
        flush();
    const auto write = [this](const char *text, std::size_t size) { output_.write(text, size); };
    filling_->echoed.streamOpenLine(write);
}

void ColourBatch::flush()
{
    waitForHelper(); // which has written its batch
    filling_->echoed.keep();
    answerHere(*filling_);
    writeOn(*filling_);
}

void ColourBatch::writeOn(Batch &batch)
{
    if (append_) {
        if (batch.textSize != 0) // before the first answers there is no room yet
            output_.write(batch.appended.get(), batch.textSize);
        batch.echoed.drop(batch.size); // a line still being read stays
    } else {
        output_.write(batch.text.get(), batch.textSize);
    }
    batch.size = batch.titles = batch.textSize = 0;
}

void ColourBatch::answerHere(Batch &batch)
{
    if (print_) {
        convertPrinted(batch);
        writeAnswers(batch);
    } else {
        answerOnScreen(batch);
    }
}

void ColourBatch::answerOnScreen(Batch &batch) const
{
    for (std::size_t i = 0; i < batch.size; ++i) {
        const InkMix mix = batch.mixes[i];
        const std::uint8_t *row = screenChannel_[mix.k];
        batch.colours[i] = {row[mix.c], row[mix.m], row[mix.y]};
    }
    writeAnswers(batch);
}

// Half of the transform on the helper, half here; a few colours are not worth
// a second thread.
void ColourBatch::convertPrinted(Batch &batch)
{
    HelperThread *helper = batch.size >= batch_limits::kPrintedSplitLines ? helper_.get() : nullptr;
    const std::size_t half = helper ? batch.size / 2 : 0;
    const auto convert = [&](std::size_t from, std::size_t to) {
        PrintedColours(*print_, &batch.mixes[from], &batch.colours[from], to - from);
        if (printedLab_)
            for (std::size_t i = from; i < to; ++i) {
                const InkMix &mix = batch.mixes[i];
                batch.labs[i] = PrintedLab(*print_, mix.c, mix.m, mix.y, mix.k);
            }
    };
    if (half != 0)
        helper->start([&] { convert(half, batch.size); });
    convert(0, half != 0 ? half : batch.size);
    if (half != 0)
        helper->wait();
}

std::size_t ColourBatch::writeOther(char *out, Answer answer) const
{
    switch (answer) {
    case Answer::Empty:
        *out = '\n';
        return 1;
    case Answer::Title:
        std::memcpy(out, title_.data(), title_.size());
        return title_.size();
    default:
        return WritePlaceholder(out);
    }
}

void ColourBatch::writeAppended(Batch &batch) const
{
    // Each line, a separator, its answer (quoted, at most twice as long) and
    // a CR LF after it: room made once, for the whole batch, with two blocks
    // to spare for a short line's copy.
    constexpr std::size_t kAnswerRoom = 2 * OutputBuffer::kReserveLimit + 5;
    constexpr std::size_t kBlock = line_format::kScanPadding;
    const std::size_t room = batch.echoed.bytes() + batch.size * kAnswerRoom +
                             batch.titles * 2 * title_.size() + 2 * kBlock;
    if (batch.appendedRoom < room) { // with a margin, so that it is seldom made anew
        batch.appendedRoom = room + room / 4;
        batch.appended.reset(new char[batch.appendedRoom]);
    }
    char *out = batch.appended.get();
    const std::string_view kept = batch.echoed.kept();
    const char *const text = kept.data();
    // The kinds of separator and quote the batch holds at all: a line is
    // searched for those alone, and most batches hold none, or one kind.
    using namespace line_format;
    const unsigned present = SeparatorBitsOf(text, kept.size());
    const bool oneKind = present == kSemicolon || present == kComma || present == kTab;
    const char kindByte = present == kSemicolon ? ';' : present == kComma ? ',' : '\t';
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < batch.size; ++i) {
        const Answer answer = batch.answers[i];
        // Most lines: their format found a block at a time, the line copied
        // in one block where it fits, the answer written in place with its
        // newline replaced by the line's own end.
        const char *const line = text + lineStart;
        std::size_t length = batch.echoed.end(i) - lineStart;
        lineStart += length;
        length -= length != 0 && line[length - 1] == '\n';
        const bool crlf = length != 0 && line[length - 1] == '\r';
        length -= crlf;
        const unsigned bits = oneKind        ? (HoldsByteIn(line, length, kindByte) ? present : 0)
                              : present != 0 ? SeparatorBitsOf(line, length)
                                             : 0;
        const char separator = plainSeparator_[bits];
        if (answer == Answer::Colour && separator != 0 && !batch.echoed.streamed(i)) {
            if (length <= kBlock)
                std::memcpy(out, line, kBlock);
            else if (length <= 2 * kBlock) // its second block ends in the padding
                std::memcpy(out, line, 2 * kBlock);
            else
                std::memcpy(out, line, length);
            out += length;
            *out++ = separator;
            out += writeColour(out, batch, i) - 1;
            out[0] = crlf ? '\r' : '\n';
            out[1] = '\n';
            out += 1 + crlf;
            continue;
        }
        const LineFormat format = batch.echoed.formatOf(i);
        char cellText[OutputBuffer::kReserveLimit];
        std::string_view cell;
        switch (answer) {
        case Answer::Empty:
            out = WriteAnswer(out, format, nullptr, 0);
            continue;
        case Answer::Title:
            cell = title_;
            break;
        case Answer::Placeholder:
            cell = std::string_view(cellText, WritePlaceholder(cellText) - 1);
            break;
        case Answer::Colour:
            cell = std::string_view(cellText, writeColour(cellText, batch, i) - 1);
            break;
        }
        out = WriteAnswer(out, format, &cell, 1);
    }
    batch.textSize = static_cast<std::size_t>(out - batch.appended.get());
}

void ColourBatch::writeAnswers(Batch &batch) const
{
    if (append_) {
        writeAppended(batch);
        return;
    }
    char *out = batch.text.get() + batch.textSize;
    for (std::size_t i = 0; i < batch.size; ++i) {
        if (batch.answers[i] != Answer::Colour) {
            out += writeOther(out, batch.answers[i]);
            continue;
        }
        out += writeColour(out, batch, i);
    }
    batch.textSize = static_cast<std::size_t>(out - batch.text.get());
}

std::size_t ColourBatch::writeInForm(char *out, const Batch &batch, std::size_t i,
                                     Rgb8 colour) const
{
    if (format_ == CodeForm::Rgb)
        return WriteRgb(out, colour);
    return WriteInForm(out, format_, colour, printedLab_ ? &batch.labs[i] : nullptr);
}
