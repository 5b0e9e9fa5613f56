#pragma once

#include "input_loop.h"
#include "line_reader.h"
#include "line_syntax.h"
#include "output_buffer.h"
#include "run_messages.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

// One run of one direction over all its inputs, answering into one output.
// `Lines` reads the direction's lines (LineParser, CodeLineParser); `Batch`
// answers them in input order (ColourBatch, InkBatch), and the session keeps
// what both directions share: reading each input as it arrives, answering
// what has been read before waiting for more, and naming the lines that
// cannot be converted, each after its answer.
template <typename Lines, typename Batch>
class InputSession
{
  public:
    // `batchArguments` make the batch.
    template <typename... BatchArguments>
    InputSession(bool header, OutputBuffer &output, BatchArguments &&...batchArguments)
        : header_(header), output_(output), batch_(std::forward<BatchArguments>(batchArguments)...)
    {
    }

    // Converts one input to its end; `name` is empty for standard input read
    // without file arguments, so that messages say "line 3" and not "-:3".
    void ConvertInput(int in, const std::string &name)
    {
        LineReader<Lines> lines(header_);
        const auto onQuick = [&](const typename Lines::Quick &quick, std::uint64_t line) {
            batch_.AddUsable(quick, line);
        };
        const auto onLine = [&](typename Lines::Result &&line) {
            switch (line.kind) {
            case LineKind::Converted:
                batch_.AddUsable(line.colour, lines.lineNumber());
                break;
            case LineKind::Unusable:
                batch_.AddUnusable();
                Unusable(LineWhere(name, lines.lineNumber()), line.problem);
                break;
            case LineKind::NoColour:
                batch_.AddEmpty();
                break;
            case LineKind::Header:
                batch_.AddTitle();
                break;
            }
        };
        const bool readFailed = !ReadInput(
            in, name, output_,
            [&](const char *begin, const char *end) { lines.Feed(begin, end, onQuick, onLine); },
            [&] { return batch_.Holding() || output_.Holding(); }, [&] { AnswerSoFar(); });
        // Once the reader has gone, nothing more is said: a half-read line is
        // no line.
        if (!readFailed && !ReaderGone())
            lines.Finish(onQuick, onLine);
        failed_ = failed_ || readFailed;
    }

    void CannotOpen(const std::string &name)
    {
        Complain("cannot read " + name + ": " + std::strerror(errno));
        failed_ = true;
    }

    bool ReaderGone() const { return output_.state() == OutputBuffer::State::ReaderGone; }
    bool Writing() const { return output_.state() == OutputBuffer::State::Writing; }

    // Answers what is left and sums up what was named (`more` too, after the
    // lines that could not be converted); returns the exit status.
    int Finish(const LineReport *more = nullptr)
    {
        AnswerSoFar();
        // A summary would only trouble a pipeline whose reader has gone.
        if (!ReaderGone()) {
            problems_.Summarise();
            if (more)
                more->Summarise();
        }
        return OutputStatus(output_, problems_.any() || failed_ ? 1 : 0);
    }

  protected:
    void AnswerSoFar()
    {
        batch_.Flush();
        output_.Flush();
    }

    // Names a line or an argument (`where` empty) that cannot be converted,
    // whose placeholder has been added.
    void Unusable(const std::string &where, const std::string &problem)
    {
        if (problems_.NamesNext()) // its answer first, as on a terminal it belongs
            AnswerSoFar();
        problems_.Add(where, problem);
    }

    Batch &batch() { return batch_; }

  private:
    bool header_;
    OutputBuffer &output_;
    Batch batch_;
    LineReport problems_{"could not be converted"};
    bool failed_ = false;
};
