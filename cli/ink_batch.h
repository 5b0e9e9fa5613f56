#pragma once

#include "batch_limits.h"
#include "code_forms.h"
#include "colour_code.h"
#include "echoed_lines.h"
#include "helper_thread.h"
#include "output_buffer.h"
#include "print_source.h"
#include "printed_inks.h"
#include "run_messages.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How codes are turned into inks (--inks).
struct InkSettings
{
    std::optional<PrintSource> print; // none: the screen formula backwards
    int inkLimit = 0;                 // 0: the condition's own limit
    bool details = false;             // the inks' code and CIEDE2000 after them
    InkRule rule = InkRule::Clean;    // which mix near the code answers it
    CodeForm form = CodeForm::Hex;    // how --details writes the printed colour
};

// Turns colour codes into ink answers ("C M Y K"), in input order, a batch at
// a time. The inks that print as a code take tens of microseconds each, so
// each batch of those is shared between both cores, a few codes at a time
// from a common counter (a core that other work slows takes fewer). A code
// the press cannot print is answered all the same, and its line is named in
// outOfGamut() after its answer has been written.
//
// Who owns what (helper_thread.h has the rules): the helper only searches,
// from the codes of the batch into their inks, while the main thread waits
// for it; the answers, the output and the report are the main thread's.
class InkBatch
{
  public:
    static constexpr std::size_t kCapacity = batch_limits::kInkLines;

    // `titles` answer a header line (--header), one a cell; `append`: each
    // answer after its line, whose bytes come through addText first.
    InkBatch(const InkSettings &settings, std::string title, std::vector<std::string> titles,
             OutputBuffer &output, bool append = false);
    ~InkBatch();
    InkBatch(const InkBatch &) = delete;
    InkBatch &operator=(const InkBatch &) = delete;

    // The input whose lines follow ("" for standard input alone); answers
    // what came before first.
    void startInput(const std::string &name);
    // `line` numbers it in messages; 0 for a code given as an argument. A
    // colour with a CIELAB of its own (lab(), a colour beyond sRGB) is
    // searched for as that colour, not as its nearest code.
    void addUsable(const ColourCodeRead &colour, std::uint64_t line);
    void addUsable(Rgb8 code, std::uint64_t line);
    void addUnusable() { add(Answer::Placeholder); }
    void addEmpty() { add(Answer::Empty); }
    void addTitle() { add(Answer::Title); }
    // Bytes of the lines that follow, as read (--append).
    void addText(const char *begin, const char *end) { echoed_.add(begin, end); }
    // The piece of input those bytes lie in is about to be read over.
    void keepText()
    {
        echoed_.keep();
        if (echoed_.openBytes(size_) > kEchoedBytesLimit)
            streamOpenLine();
    }
    // Answers all that has been added; the output holds it when this returns.
    void flush();
    bool holding() const { return size_ != 0; }
    // The codes that do not print, named and counted.
    const LineReport &outOfGamut() const { return outOfGamut_; }
    // With --details, the codes whose alpha was left out.
    const LineReport &alphaLeftOut() const { return alphaLeftOut_; }

  private:
    enum class Answer : std::uint8_t
    {
        Inks,
        Placeholder,
        Empty,
        Title
    };
    void add(Answer answer);
    void streamOpenLine();
    void solve();
    std::size_t writeAnswer(char *out, Answer answer, const PrintedInks *inks) const;
    void writeAppended(std::size_t index, Answer answer, const PrintedInks *inks);
    std::string outOfGamutText(std::size_t code, const PrintedInks &inks) const;
    LabColour targetOf(std::size_t code) const;

    InkSettings settings_;
    std::vector<std::string> titles_;
    std::string title_;
    OutputBuffer &output_;
    bool append_;
    EchoedLines echoed_{kCapacity};
    std::string appended_;
    LineReport outOfGamut_;
    LineReport alphaLeftOut_{"had an alpha, left out: inks print opaque",
                             "had an alpha, left out: inks print opaque"};
    std::string input_;
    std::size_t size_ = 0, codeCount_ = 0;
    std::unique_ptr<Answer[]> answers_{new Answer[kCapacity]};
    std::unique_ptr<std::uint64_t[]> lines_{new std::uint64_t[kCapacity]};
    std::unique_ptr<Rgb8[]> codes_{new Rgb8[kCapacity]};
    std::unique_ptr<LabColour[]> labs_{new LabColour[kCapacity]}; // where ownLab_
    std::unique_ptr<bool[]> ownLab_{new bool[kCapacity]};
    std::unique_ptr<bool[]> alpha_{new bool[kCapacity]};
    std::unique_ptr<PrintedInks[]> inks_{new PrintedInks[kCapacity]};
    HelperOnDemand helper_;
};

// Four whole percentages and a newline, "20 40 60 10\n", into `out` (room
// for 16 bytes); returns the number of bytes written.
std::size_t WriteInks(char *out, InkMix inks);

// What a line that holds no usable code is answered with: clearly no inks,
// and read back by huebox-convert as a line that cannot be converted.
inline constexpr char kInkPlaceholder[] = "- - - -";
