#pragma once

#include "batch_limits.h"
#include "code_writer.h"
#include "echoed_lines.h"
#include "helper_thread.h"
#include "output_buffer.h"
#include "print_source.h"
#include "printed_colour.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Turns ink mixes into answers, in input order, a batch at a time, using two
// cores where there are two. The screen formula is a table of every (black,
// ink) pair, so the reading is most of the work: one batch is answered on
// the helper thread while the next is read. A printed colour costs far more
// than reading it, so each batch of those is split between both cores.
//
// Who owns what (helper_thread.h has the rules): the main thread fills one
// batch while the helper answers the other and writes it to the output,
// which is the helper's until the main thread has waited for it; the main
// thread then only asks whether the output still takes answers. Writing
// there, not on the main thread, keeps the reading going while the kernel
// copies the answers into a pipe. The batch being filled is only ever the
// main thread's.
class ColourBatch
{
  public:
    static constexpr std::size_t kCapacity = batch_limits::kColourLines;

    // `title` answers a header line (--header); `append`: each answer after
    // its line, whose bytes come through addText first (--append).
    ColourBatch(bool safeColors, std::optional<PrintSource> print, CodeForm format,
                std::string title, OutputBuffer &output, bool append = false);
    ~ColourBatch();
    ColourBatch(const ColourBatch &) = delete;
    ColourBatch &operator=(const ColourBatch &) = delete;

    // A converted line is never named, so its number goes unused.
    void addUsable(InkMix mix, std::uint64_t /*line*/ = 0) { add(mix, Answer::Colour); }
    void addUnusable() { add({}, Answer::Placeholder); }
    void addEmpty() { add({}, Answer::Empty); }
    void addTitle()
    {
        ++filling_->titles;
        add({}, Answer::Title);
    }
    // Bytes of the lines that follow, as read (--append).
    void addText(const char *begin, const char *end) { filling_->echoed.add(begin, end); }
    // The piece of input those bytes lie in is about to be read over.
    void keepText()
    {
        filling_->echoed.keep();
        if (filling_->echoed.openBytes(filling_->size) > kEchoedBytesLimit)
            streamOpenLine();
    }
    // Answers all that has been added; the output holds it when this returns.
    void flush();
    // Whether anything added has yet to reach the output buffer.
    bool holding() const { return filling_->size != 0 || helperAnswering_; }

  private:
    enum class Answer : std::uint8_t
    {
        Colour,
        Placeholder,
        Empty,
        Title
    };
    struct Batch
    {
        std::size_t size = 0;
        std::size_t titles = 0; // lines answered with the title
        std::unique_ptr<InkMix[]> mixes{new InkMix[kCapacity]};
        std::unique_ptr<Answer[]> answers{new Answer[kCapacity]};
        std::unique_ptr<Rgb8[]> colours{new Rgb8[kCapacity]};
        std::unique_ptr<LabColour[]> labs; // the printed colours, for CSS's functions
        // The answers written out, up to kReserveLimit bytes each (only the
        // part used is ever touched), until the main thread writes them on.
        std::size_t textSize = 0;
        std::unique_ptr<char[]> text{new char[kCapacity * OutputBuffer::kReserveLimit]};
        // --append: the lines as read, and the answers written after them.
        EchoedLines echoed{kCapacity};
        std::unique_ptr<char[]> appended;
        std::size_t appendedRoom = 0;
    };

    void add(InkMix mix, Answer answer)
    {
        Batch &batch = *filling_;
        const std::size_t i = batch.size; // kept here: a byte's store may alias anything
        batch.mixes[i] = mix;
        batch.answers[i] = answer;
        batch.size = i + 1;
        if ((append_ && batch.echoed.close(i) > kEchoedBytesLimit) || i + 1 == kCapacity)
            handOver();
    }
    void handOver();
    void streamOpenLine();
    void waitForHelper();
    void answerHere(Batch &batch);
    void writeOn(Batch &batch);
    // What the helper runs: reads only the tables and settings, fixed since
    // the batch was made, and writes only into `batch`.
    void answerOnScreen(Batch &batch) const;
    void writeAnswers(Batch &batch) const;
    void writeAppended(Batch &batch) const;
    std::size_t writeOther(char *out, Answer answer) const;
    // A colour's answer and its newline: a code, most often, written in
    // place; the other forms apart.
    std::size_t writeColour(char *out, const Batch &batch, std::size_t i) const
    {
        Rgb8 colour = batch.colours[i];
        if (safeColors_)
            colour = {safeLevel_[colour.r], safeLevel_[colour.g], safeLevel_[colour.b]};
        return format_ == CodeForm::Hex ? WriteCode(out, colour)
                                        : writeInForm(out, batch, i, colour);
    }
    std::size_t writeInForm(char *out, const Batch &batch, std::size_t i, Rgb8 colour) const;
    void convertPrinted(Batch &batch);

    const bool safeColors_;
    const std::optional<PrintSource> print_;
    const CodeForm format_;
    // A CSS function of the printed colour is written from its CIELAB,
    // beyond what a code can hold.
    const bool printedLab_;
    const std::string title_;
    OutputBuffer &output_;
    const bool append_;
    std::uint8_t screenChannel_[101][101]; // [k][ink]
    std::uint8_t safeLevel_[256];
    // --append: the separator a colour's answer follows in a line of the
    // format bits (line_format.h) of the index, below kPercent; 0 where the
    // line holds quotes or the answer would need them (every answer holds
    // the same bytes but for its digits).
    char plainSeparator_[16];
    // The batch the main thread fills, and the one the helper answers (or
    // that waits, empty, for the next turn).
    std::unique_ptr<Batch> filling_{new Batch}, answering_{new Batch};
    HelperOnDemand helper_;
    bool helperAnswering_ = false;
};
