#include "convert_program.h"

#include "colour_batch.h"
#include "column_line_parser.h"
#include "convert_options.h"
#include "ink_line_parser.h"
#include "ink_value.h"
#include "inks_program.h"
#include "input_session.h"
#include "output_buffer.h"
#include "run_messages.h"
#include "version.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kProgram[] = "huebox-convert";

template <typename Lines>
int ConvertInputsWith(const ConvertOptions &options, OutputBuffer &output,
                      std::optional<Lines> lines)
{
    InputSession<Lines, ColourBatch> conversion(options.header, output, options.safeColors,
                                                options.print, options.format, AnswerTitle(options),
                                                output, options.append);
    conversion.setReading(std::move(lines), options.append);
    conversion.hintCodeArguments();
    ConvertEachInput(options.files, conversion);
    return conversion.finish();
}

int ConvertInputs(const ConvertOptions &options, OutputBuffer &output)
{
    if (options.columns)
        return ConvertInputsWith(options, output,
                                 std::optional<InkColumnParser>(InkColumnParser(*options.columns)));
    return ConvertInputsWith<InkLineParser>(options, output, std::nullopt);
}

int ConvertValues(const ConvertOptions &options, OutputBuffer &output)
{
    bool usable = true;
    std::int32_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const InkText read = ReadInkValue(options.values[i]);
        if (const auto problem = ValueProblem(static_cast<Ink>(i), options.values[i], read)) {
            Complain(*problem);
            usable = false;
        }
        values[i] = read.number.value_or(0);
    }
    ColourBatch batch(options.safeColors, options.print, options.format, "", output);
    if (usable)
        batch.addUsable(InksOf(values));
    else
        batch.addUnusable();
    batch.flush();
    output.flush();
    return OutputStatus(output, usable ? 0 : 1);
}

int WriteText(OutputBuffer &output, const char *text)
{
    for (const char *p = text; *p;) {
        const std::size_t n = std::min(std::strlen(p), OutputBuffer::kReserveLimit);
        std::memcpy(output.reserve(n), p, n);
        output.commit(n);
        p += n;
    }
    output.flush();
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
    ConvertOptions options = parsed.options;
    if (options.help)
        return WriteText(output, ConvertHelp().c_str());
    if (options.version)
        return WriteText(output,
                         (std::string(kProgram) + " " + VersionRecord::FileVersion + "\n").c_str());
    if (options.listConditions) {
        std::vector<std::string> problems;
        const std::string list = ConditionList(problems);
        for (const std::string &problem : problems)
            Complain("warning: " + problem);
        return WriteText(output, list.c_str());
    }
    // A profile that cannot be used ends the run before any input is read.
    try {
        const std::string warning = OpenPrintProfile(options);
        if (!warning.empty())
            Complain("warning: " + warning);
    } catch (const UnknownCondition &error) {
        Complain(error.what());
        std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
        return 2;
    } catch (const std::exception &error) {
        Complain(error.what());
        return 2;
    }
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
