#include "inks_program.h"

#include "answer_titles.h"
#include "code_line_parser.h"
#include "code_text.h"
#include "column_line_parser.h"
#include "ink_batch.h"
#include "input_session.h"

namespace {

// One run over the codes given as arguments, or over all the inputs.
template <typename Lines> class InkConversion : public InputSession<Lines, InkBatch>
{
    using Session = InputSession<Lines, InkBatch>;
    using Session::batch;
    using Session::unusable;

  public:
    // `append`: --append, unless the codes are arguments.
    InkConversion(const InkSettings &settings, bool header, bool append, OutputBuffer &output,
                  std::optional<Lines> lines)
        : Session(header, output, settings, AnswerTitle(settings), AnswerTitles(settings), output,
                  append)
    {
        Session::setReading(std::move(lines), append);
    }

    void convertArguments(const std::vector<std::string> &codes)
    {
        for (const std::string &argument : codes) {
            const CodeLineResult read = ReadCodeText(argument);
            if (read.kind == LineKind::Converted) {
                batch().addUsable(read.colour, 0);
                continue;
            }
            batch().addUnusable();
            unusable("", read.problem);
        }
    }

    // As InputSession's, with the input named for the codes that do not
    // print.
    void convertInput(int in, const std::string &name)
    {
        batch().startInput(name);
        Session::convertInput(in, name);
    }

    int finish()
    {
        const int status = Session::finish(&batch().outOfGamut());
        if (!Session::readerGone())
            batch().alphaLeftOut().summarise();
        return status;
    }
};

template <typename Lines>
int Convert(const InkSettings &settings, const InputOptions &input,
            const std::vector<std::string> &codes, OutputBuffer &output, std::optional<Lines> lines)
{
    InkConversion<Lines> conversion(settings, input.header, input.append && codes.empty(), output,
                                    std::move(lines));
    if (!codes.empty())
        conversion.convertArguments(codes);
    else
        ConvertEachInput(input.files, conversion);
    return conversion.finish();
}

} // namespace

int ConvertCodesToInks(const InkSettings &settings, const InputOptions &input,
                       const std::vector<std::string> &codes, OutputBuffer &output)
{
    if (input.columns)
        return Convert(settings, input, codes, output,
                       std::optional<CodeColumnParser>(CodeColumnParser(*input.columns)));
    return Convert<CodeLineParser>(settings, input, codes, output, std::nullopt);
}
