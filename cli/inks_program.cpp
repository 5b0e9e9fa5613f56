#include "inks_program.h"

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
    InkConversion(const ConvertOptions &options, OutputBuffer &output, std::optional<Lines> lines)
        : Session(options.header, output,
                  InkSettings{options.print, options.inkLimit, options.details,
                              options.nearest ? InkRule::Nearest : InkRule::Clean, options.format},
                  AnswerTitle(options), AnswerTitles(options), output,
                  options.append && options.codes.empty())
    {
        Session::setReading(std::move(lines), options.append && options.codes.empty());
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
int Convert(const ConvertOptions &options, OutputBuffer &output, std::optional<Lines> lines)
{
    InkConversion<Lines> conversion(options, output, std::move(lines));
    if (!options.codes.empty())
        conversion.convertArguments(options.codes);
    else
        ConvertEachInput(options.files, conversion);
    return conversion.finish();
}

} // namespace

int ConvertCodesToInks(const ConvertOptions &options, OutputBuffer &output)
{
    if (options.columns)
        return Convert(options, output,
                       std::optional<CodeColumnParser>(CodeColumnParser(*options.columns)));
    return Convert<CodeLineParser>(options, output, std::nullopt);
}
