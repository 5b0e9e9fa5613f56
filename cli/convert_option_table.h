#pragma once

// Every option of huebox-convert, once: the parser takes its names and
// arguments from here, --help its list of options, and a test holds the
// manual page to it.

enum class OptionId
{
    Safe,
    Print,
    Profile,
    Render,
    ListConditions,
    Rgb,
    Form,
    Header,
    Append,
    Columns,
    Inks,
    InkLimit,
    Nearest,
    Details,
    Help,
    Version,
};

enum class OptionArgument
{
    None,     // --safe
    Required, // --form=FORM or --form FORM
    Optional, // --print or --print=NAME (the parser may take a NAME after it)
};

struct ConvertOption
{
    OptionId id;
    const char *name; // the long name, after "--"
    char shortName;   // after "-", or 0 for none
    OptionArgument argument;
    const char *argumentName; // "NAME" in --print[=NAME]; "" for none
    const char *help;         // its lines in --help, a newline between
};

// In the order --help and the manual list them.
inline constexpr ConvertOption kConvertOptions[] = {
    {OptionId::Safe, "safe", 0, OptionArgument::None, "",
     "snap channels to the web-safe levels (00 33 66 99 cc ff)"},
    {OptionId::Print, "print", 0, OptionArgument::Optional, "NAME",
     "the colour as printed under a print condition, not the\n"
     "screen formula (NAME as below; fogra39 when left out;\n"
     "--print NAME works too when NAME is one of the names\n"
     "or a file ending in .icc or .icm)"},
    {OptionId::Profile, "profile", 0, OptionArgument::Required, "FILE",
     "the colour as printed under a printer's own CMYK\n"
     "profile (an .icc file; also --print=FILE), its ink\n"
     "limit read from its table for the deepest black;\n"
     "--print=NAME also takes an installed profile's\n"
     "description or file name"},
    {OptionId::Render, "render", 0, OptionArgument::Required, "HOW",
     "with --print: relative (the paper as white, the\n"
     "default), bpc (black point compensation: the press's\n"
     "black as the screen's) or paper (the paper in its own\n"
     "colour, black as the press prints it)"},
    {OptionId::ListConditions, "list-conditions", 0, OptionArgument::None, "",
     "list the conditions: built in, and the printers'\n"
     "profiles installed (in ~/.local/share/color/icc,\n"
     "/usr/share/color/icc, ...), and exit"},
    {OptionId::Rgb, "rgb", 0, OptionArgument::None, "",
     "write rgb(r, g, b) instead of #rrggbb (--form=rgb)"},
    {OptionId::Form, "form", 0, OptionArgument::Required, "FORM",
     "write each colour as hex (#rrggbb, the default), rgb,\n"
     "lab, oklch or p3 (color(display-p3 r g b)); with --print\n"
     "the last three hold the printed colour unclipped"},
    {OptionId::Header, "header", 0, OptionArgument::None, "",
     "the first line of each file holds column titles: it is\n"
     "answered with a title for the answers' column"},
    {OptionId::Append, "append", 0, OptionArgument::None, "",
     "each answer after its line, in the line's own cells"},
    {OptionId::Columns, "columns", 0, OptionArgument::Required, "LIST",
     "the cells that hold the values (or with --inks the code)"},
    {OptionId::Inks, "inks", 0, OptionArgument::None, "", "colour codes to inks (above)"},
    {OptionId::InkLimit, "ink-limit", 0, OptionArgument::Required, "N",
     "with --inks --print: the highest total ink, 1 to 400\n"
     "(percent), instead of the condition's own limit"},
    {OptionId::Nearest, "nearest", 0, OptionArgument::None, "",
     "with --inks --print: the nearest mix itself, stray dots\n"
     "and all, instead of the clean recipe"},
    {OptionId::Details, "details", 0, OptionArgument::None, "",
     "with --inks: after the inks, the code they give (with\n"
     "--print: print as) and its dE00 from the code read"},
    {OptionId::Help, "help", 'h', OptionArgument::None, "", "show this help and exit"},
    {OptionId::Version, "version", 'V', OptionArgument::None, "", "show the version and exit"},
};
