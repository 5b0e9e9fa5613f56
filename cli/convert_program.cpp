#include "convert_program.h"

#include "colour_batch.h"
#include "convert_options.h"
#include "integer_syntax.h"
#include "line_reader.h"
#include "output_buffer.h"
#include "version.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>

namespace {

constexpr char kProgram[] = "huebox-convert";

void Complain(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

// Names the first few lines that could not be converted, then only counts.
class ProblemReport
{
  public:
    void Add(std::uint64_t lineNumber, const std::string &problem)
    {
        if (++count_ <= kNamed)
            Complain("line " + std::to_string(lineNumber) + ": " + problem);
    }
    void Summarise() const
    {
        if (count_ > kNamed)
            Complain("and " + std::to_string(count_ - kNamed) + " more lines could not be converted (" +
                     std::to_string(count_) + " in all)");
    }
    bool any() const { return count_ != 0; }

  private:
    static constexpr std::uint64_t kNamed = 10;
    std::uint64_t count_ = 0;
};

// Reports a failed write; a reader that went away is no failure.
int OutputStatus(const OutputBuffer &output, int status)
{
    if (output.state() == OutputBuffer::State::Failed) {
        Complain("cannot write the output: " + output.failure());
        return 1;
    }
    return status;
}

int ConvertStream(const ConvertOptions &options, int in, OutputBuffer &output)
{
    ColourBatch batch(options.safeColors, options.print, options.format, output);
    LineReader lines;
    ProblemReport problems;
    std::uint64_t lineNumber = 0;
    const auto onUsable = [&](InkMix mix) {
        ++lineNumber;
        batch.AddUsable(mix);
    };
    const auto onUnusable = [&](LineResult &&line) {
        ++lineNumber;
        batch.AddUnusable();
        problems.Add(lineNumber, line.problem);
    };

    static char buffer[1 << 18];
    bool readFailed = false;
    while (output.state() == OutputBuffer::State::Writing) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Complain(std::string("cannot read the input: ") + std::strerror(errno));
            readFailed = true;
            break;
        }
        if (n == 0)
            break;
        lines.Feed(buffer, buffer + n, onUsable, onUnusable);
    }
    // Once the reader has gone, nothing more is said: a half-read line is
    // no line, and a summary would only trouble the pipeline.
    const auto readerGone = [&] { return output.state() == OutputBuffer::State::ReaderGone; };
    if (!readFailed && !readerGone())
        lines.Finish(onUsable, onUnusable);
    batch.Flush();
    output.Flush();
    if (!readerGone())
        problems.Summarise();
    return OutputStatus(output, problems.any() || readFailed ? 1 : 0);
}

int ConvertValues(const ConvertOptions &options, OutputBuffer &output)
{
    bool usable = true;
    std::int32_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto value = ParseInteger(options.values[i]);
        if (const auto problem = ValueProblem(i, options.values[i], value)) {
            Complain(*problem);
            usable = false;
        }
        values[i] = value.value_or(0);
    }
    ColourBatch batch(options.safeColors, options.print, options.format, output);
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
        return WriteText(output, kConvertHelp);
    if (options.version)
        return WriteText(output, (std::string(kProgram) + " " + VersionRecord::FileVersion + "\n").c_str());
    try {
        if (!options.values.empty())
            return ConvertValues(options, output);
        return ConvertStream(options, STDIN_FILENO, output);
    } catch (const std::exception &error) {
        Complain(error.what());
        return 1;
    }
}
