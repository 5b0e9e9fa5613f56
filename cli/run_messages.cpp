#include "run_messages.h"

#include <cstdio>

void Complain(const std::string &message)
{
    std::fprintf(stderr, "huebox-convert: %s\n", message.c_str());
}

std::string LineWhere(const std::string &input, std::uint64_t line)
{
    return input.empty() ? "line " + std::to_string(line) : input + ":" + std::to_string(line);
}

void LineReport::add(const std::string &where, const std::string &problem)
{
    if (++count_ <= kNamed)
        Complain(where.empty() ? problem : where + ": " + problem);
}

void LineReport::summarise() const
{
    if (count_ <= kNamed)
        return;
    const std::uint64_t more = count_ - kNamed;
    Complain("and " + std::to_string(more) +
             (more == 1 ? " more line " + restOfOne_ : " more lines " + rest_) + " (" +
             std::to_string(count_) + " in all)");
}

int OutputStatus(const OutputBuffer &output, int status)
{
    if (output.state() == OutputBuffer::State::Failed) {
        Complain("cannot write the output: " + output.failure());
        return 1;
    }
    return status;
}
