#include "convert_program.h"

#include "colour_batch.h"
#include "convert_options.h"
#include "input_loop.h"
#include "inks_program.h"
#include "line_reader.h"
#include "output_buffer.h"
#include "run_messages.h"
#include "shown_text.h"
#include "version.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr char kProgram[] = "huebox-convert";

// One run over all the inputs, answering into one output.
class Conversion
{
  public:
    Conversion(const ConvertOptions &options, OutputBuffer &output)
        : options_(options), output_(output),
          batch_(options.safeColors, options.print, options.format, AnswerTitle(options), output)
    {
    }

    // Converts one input to its end; `name` is empty for standard input read
    // without file arguments, so that messages say "line 3" and not "-:3".
    void ConvertInput(int in, const std::string &name)
    {
        LineReader<LineParser> lines(options_.header);
        const auto onQuick = [&](InkMix mix) { batch_.AddUsable(mix); };
        const auto onLine = [&](LineResult &&line) {
            switch (line.kind) {
            case LineKind::Converted:
                batch_.AddUsable(line.mix);
                break;
            case LineKind::Unusable:
                batch_.AddUnusable();
                if (problems_.NamesNext()) { // its answer first, as on a terminal it belongs
                    batch_.Flush();
                    output_.Flush();
                }
                problems_.Add(LineWhere(name, lines.lineNumber()), line.problem);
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
            [&] { return batch_.Holding() || output_.Holding(); },
            [&] {
                batch_.Flush();
                output_.Flush();
            });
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
        batch_.Flush();
        output_.Flush();
        // A summary would only trouble a pipeline whose reader has gone.
        if (!ReaderGone())
            problems_.Summarise();
        return OutputStatus(output_, problems_.any() || failed_ ? 1 : 0);
    }

  private:
    const ConvertOptions &options_;
    OutputBuffer &output_;
    ColourBatch batch_;
    LineReport problems_{"could not be converted"};
    bool failed_ = false;
};

int ConvertInputs(const ConvertOptions &options, OutputBuffer &output)
{
    Conversion conversion(options, output);
    ConvertEachInput(options.files, conversion);
    return conversion.Finish();
}

int ConvertValues(const ConvertOptions &options, OutputBuffer &output)
{
    bool usable = true;
    std::int32_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto value = InkValue(options.values[i]);
        if (const auto problem = ValueProblem(i, options.values[i], value)) {
            Complain(*problem);
            usable = false;
        }
        values[i] = value.value_or(0);
    }
    ColourBatch batch(options.safeColors, options.print, options.format, "", output);
    if (usable)
        batch.AddUsable({static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
                         static_cast<std::uint8_t>(values[2]), static_cast<std::uint8_t>(values[3])});
    else
        batch.AddUnusable();
    batch.Flush();
    output.Flush();
    return OutputStatus(output, usable ? 0 : 1);
}

int WriteText(OutputBuffer &output, const char *text)
{
    for (const char *p = text; *p;) {
        const std::size_t n = std::min(std::strlen(p), OutputBuffer::kReserveLimit);
        std::memcpy(output.Reserve(n), p, n);
        output.Commit(n);
        p += n;
    }
    output.Flush();
    return OutputStatus(output, 0);
}

} // namespace

int RunConvert(int argc, const char *const *argv)
{
    // A closed pipe shows as EPIPE on write, so it can end the run quietly.
    std::signal(SIGPIPE, SIG_IGN);
    OutputBuffer output(STDOUT_FILENO);

    const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        Complain(parsed.error);
        std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
        return 2;
    }
    const ConvertOptions &options = parsed.options;
    if (options.help)
        return WriteText(output, ConvertHelp().c_str());
    if (options.version)
        return WriteText(output, (std::string(kProgram) + " " + VersionRecord::FileVersion + "\n").c_str());
    try {
        if (options.inks)
            return ConvertCodesToInks(options, output);
        if (!options.values.empty())
            return ConvertValues(options, output);
        return ConvertInputs(options, output);
    } catch (const std::exception &error) {
        Complain(error.what());
        return 1;
    }
}
