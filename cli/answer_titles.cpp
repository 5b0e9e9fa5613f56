#include "answer_titles.h"

namespace {

// For a column title: "FOGRA39", "FOGRA39, paper" (how it is rendered,
// unless relative).
std::string ShortPrintName(const PrintSource &print)
{
    return print.shortName() + (print.rendering() == Rendering::Relative
                                    ? ""
                                    : ", " + std::string(RenderingKey(print.rendering())));
}

} // namespace

std::string AnswerTitle(const CodeSettings &settings)
{
    std::string title = settings.safeColors ? "safe " : "";
    if (settings.print)
        title += "printed ";
    title += settings.form == CodeForm::Hex ? std::string("code")
                                            : std::string(CodeFormKey(settings.form));
    if (settings.print)
        title += " (" + ShortPrintName(*settings.print) + ")";
    return title;
}

std::string AnswerTitle(const InkSettings &settings)
{
    std::string title = "C M Y K";
    if (settings.print)
        title +=
            " as printed " + settings.print->where() + RenderingSuffix(settings.print->rendering());
    return title + (settings.details ? (settings.print ? ", printed dE00" : " code dE00") : "");
}

std::vector<std::string> AnswerTitles(const InkSettings &settings)
{
    std::string condition;
    if (settings.print)
        condition = " (" + ShortPrintName(*settings.print) + ")";
    std::vector<std::string> titles;
    for (const char *ink : {"C", "M", "Y", "K"})
        titles.push_back(ink + condition);
    if (settings.details) {
        titles.push_back(settings.print ? "printed" + condition : "code");
        titles.push_back("dE00");
    }
    return titles;
}
