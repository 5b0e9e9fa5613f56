#pragma once

#include "output_buffer.h"

#include <cstdint>
#include <string>

// What both directions of huebox-convert say on standard error.

// "huebox-convert: MESSAGE" on standard error.
void Complain(const std::string &message);

// Where a line is: "line 3" for standard input alone (`input` empty),
// "palette.csv:3" otherwise.
std::string LineWhere(const std::string &input, std::uint64_t line);

// Names the first few lines of one kind (lines that could not be converted,
// codes that do not print), then only counts them.
class LineReport
{
  public:
    // `rest` ends the summary: "could not be converted"; `restOfOne` when
    // one more line is counted and the verb differs ("does not print").
    explicit LineReport(std::string rest, std::string restOfOne = "")
        : rest_(std::move(rest)), restOfOne_(restOfOne.empty() ? rest_ : std::move(restOfOne))
    {
    }
    // `where` is "line 3", "palette.csv:3", or empty for an argument.
    void add(const std::string &where, const std::string &problem);
    void summarise() const;
    bool any() const { return count_ != 0; }
    // Whether the next line will be named, not only counted.
    bool namesNext() const { return count_ < kNamed; }

  private:
    static constexpr std::uint64_t kNamed = 10;
    std::string rest_, restOfOne_;
    std::uint64_t count_ = 0;
};

// Reports a failed write and returns 1; a reader that went away is no
// failure, and `status` is returned.
int OutputStatus(const OutputBuffer &output, int status);
