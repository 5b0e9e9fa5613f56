#include "inks_program.h"

#include "code_line_parser.h"
#include "ink_batch.h"
#include "input_loop.h"
#include "line_reader.h"
#include "run_messages.h"
#include "shown_text.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

std::string GamutSummary(const ConvertOptions &options)
{
    if (!options.print)
        return "";
    const PrintConditionInfo &info = InfoFor(*options.print);
    return "do not print on " + std::string(info.paper) + " (" + std::string(info.dataSet) + ")";
}

// One run over all the inputs, answering into one output.
class InkConversion
{
  public:
    InkConversion(const ConvertOptions &options, OutputBuffer &output)
        : options_(options), output_(output), outOfGamut_(GamutSummary(options)),
          batch_({options.print, options.inkLimit, options.details}, AnswerTitle(options), output,
                 outOfGamut_)
    {
    }

    void ConvertArguments()
    {
        for (const std::string &argument : options_.codes) {
            const CodeLineResult read = ReadCodeText(argument);
            if (read.kind == LineKind::Converted) {
                batch_.AddCode(read.code, 0);
                continue;
            }
            batch_.AddUnusable();
            Unusable("", read.problem);
        }
    }

    // Converts one input to its end; `name` is empty for standard input read
    // without file arguments, so that messages say "line 3" and not "-:3".
    void ConvertInput(int in, const std::string &name)
    {
        batch_.StartInput(name);
        LineReader<CodeLineParser> lines(options_.header);
        // Every line comes to one of these two, in order, so they count them
        // (the reader counts the quick road's lines only between pieces).
        std::uint64_t lineNumber = 0;
        const auto onQuick = [&](Rgb8 code) { batch_.AddCode(code, ++lineNumber); };
        const auto onLine = [&](CodeLineResult &&line) {
            ++lineNumber;
            switch (line.kind) {
            case LineKind::Converted:
                batch_.AddCode(line.code, lineNumber);
                break;
            case LineKind::Unusable:
                batch_.AddUnusable();
                Unusable(LineWhere(name, lineNumber), line.problem);
                break;
            case LineKind::NoColour:
                batch_.AddEmpty();
                break;
            case LineKind::Header:
                batch_.AddTitle();
                break;
            }
        };
        const bool readFailed = !ReadInput(
            in, name, output_,
            [&](const char *begin, const char *end) { lines.Feed(begin, end, onQuick, onLine); },
            [&] { return batch_.Holding() || output_.Holding(); }, [&] { AnswerSoFar(); });
        // Once the reader has gone, nothing more is said: a half-read line is
        // no line.
        if (!readFailed && !ReaderGone())
            lines.Finish(onQuick, onLine);
        failed_ = failed_ || readFailed;
    }

    void CannotOpen(const std::string &name)
    {
        Complain("cannot read " + name + ": " + std::strerror(errno));
        failed_ = true;
    }

    bool ReaderGone() const { return output_.state() == OutputBuffer::State::ReaderGone; }
    bool Writing() const { return output_.state() == OutputBuffer::State::Writing; }

    int Finish()
    {
        AnswerSoFar();
        // A summary would only trouble a pipeline whose reader has gone.
        if (!ReaderGone()) {
            problems_.Summarise();
            outOfGamut_.Summarise();
        }
        return OutputStatus(output_, problems_.any() || failed_ ? 1 : 0);
    }

  private:
    void AnswerSoFar()
    {
        batch_.Flush();
        output_.Flush();
    }

    void Unusable(const std::string &where, const std::string &problem)
    {
        if (problems_.NamesNext()) // its answer first, as on a terminal it belongs
            AnswerSoFar();
        problems_.Add(where, problem);
    }

    const ConvertOptions &options_;
    OutputBuffer &output_;
    LineReport problems_{"could not be converted"};
    LineReport outOfGamut_;
    InkBatch batch_;
    bool failed_ = false;
};

} // namespace

int ConvertCodesToInks(const ConvertOptions &options, OutputBuffer &output)
{
    InkConversion conversion(options, output);
    if (!options.codes.empty())
        conversion.ConvertArguments();
    else
        ConvertEachInput(options.files, conversion);
    return conversion.Finish();
}
