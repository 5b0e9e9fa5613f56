#include "convert_program.h"

#include "answer_titles.h"
#include "code_settings.h"
#include "colour_batch.h"
#include "column_line_parser.h"
#include "condition_list.h"
#include "convert_help.h"
#include "convert_options.h"
#include "ink_line_parser.h"
#include "ink_value.h"
#include "inks_program.h"
#include "input_options.h"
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
int ConvertInputsWith(const CodeSettings &settings, const InputOptions &input, OutputBuffer &output,
                      std::optional<Lines> lines)
{
    InputSession<Lines, ColourBatch> conversion(input.header, output, settings.safeColors,
                                                settings.print, settings.form,
                                                AnswerTitle(settings), output, input.append);
    conversion.setReading(std::move(lines), input.append);
    conversion.hintCodeArguments();
    ConvertEachInput(input.files, conversion);
    return conversion.finish();
}

int ConvertInputs(const CodeSettings &settings, const InputOptions &input, OutputBuffer &output)
{
    if (input.columns)
        return ConvertInputsWith(settings, input, output,
                                 std::optional<InkColumnParser>(InkColumnParser(*input.columns)));
    return ConvertInputsWith<InkLineParser>(settings, input, output, std::nullopt);
}

int ConvertValues(const CodeSettings &settings, const std::vector<std::string> &values,
                  OutputBuffer &output)
{
    bool usable = true;
    std::int32_t inks[4] = {};
    for (int i = 0; i < 4; ++i) {
        const InkText read = ReadInkValue(values[i]);
        if (const auto problem = ValueProblem(static_cast<Ink>(i), values[i], read)) {
            Complain(*problem);
            usable = false;
        }
        inks[i] = read.number.value_or(0);
    }
    ColourBatch batch(settings.safeColors, settings.print, settings.form, "", output);
    if (usable)
        batch.addUsable(InksOf(inks));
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
    const ConvertOptions &options = parsed.options;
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
    OpenedPrint opened;
    try {
        opened = OpenPrintProfile(options.print, options.inks && options.inkLimit == 0);
        if (!opened.warning.empty())
            Complain("warning: " + opened.warning);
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
            return ConvertCodesToInks(
                InkSettings{opened.print, options.inkLimit, options.details,
                            options.nearest ? InkRule::Nearest : InkRule::Clean, options.format},
                options.input, options.codes, output);
        const CodeSettings settings{options.safeColors, opened.print, options.format};
        if (!options.values.empty())
            return ConvertValues(settings, options.values, output);
        return ConvertInputs(settings, options.input, output);
    } catch (const std::exception &error) {
        Complain(error.what());
        return 1;
    }
}
