#include "inks_program.h"

#include "code_line_parser.h"
#include "code_text.h"
#include "ink_batch.h"
#include "input_session.h"

namespace {

// One run over the codes given as arguments, or over all the inputs.
class InkConversion : public InputSession<CodeLineParser, InkBatch>
{
  public:
    InkConversion(const ConvertOptions &options, OutputBuffer &output)
        : InputSession(options.header, output,
                       InkSettings{options.print, options.inkLimit, options.details,
                                   options.nearest ? InkRule::Nearest : InkRule::Clean},
                       AnswerTitle(options), output)
    {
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
        InputSession::convertInput(in, name);
    }

    int finish() { return InputSession::finish(&batch().outOfGamut()); }
};

} // namespace

int ConvertCodesToInks(const ConvertOptions &options, OutputBuffer &output)
{
    InkConversion conversion(options, output);
    if (!options.codes.empty())
        conversion.convertArguments(options.codes);
    else
        ConvertEachInput(options.files, conversion);
    return conversion.finish();
}
