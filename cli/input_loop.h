#pragma once

#include "output_buffer.h"
#include "run_messages.h"
#include "shown_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

// Reads one input to its end in large pieces, handing each to `feed`, while
// the output still takes answers. Everything read so far is answered before
// waiting for more (`holding()` says something is unanswered, `answerSoFar()`
// answers and writes it), so a person typing or a co-process sees each
// answer at once; a file or a busy pipe never waits, and keeps its large
// batches. Returns false when a read failed, which it names (`name` empty:
// "the input").
template <typename Feed, typename Holding, typename AnswerSoFar>
bool ReadInput(int in, const std::string &name, const OutputBuffer &output, Feed &&feed,
               Holding &&holding, AnswerSoFar &&answerSoFar)
{
    static char buffer[1 << 18];
    while (output.state() == OutputBuffer::State::Writing) {
        if (holding() && ReadWouldWait(in))
            answerSoFar();
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Complain("cannot read " + (name.empty() ? "the input" : name) + ": " +
                     std::strerror(errno));
            return false;
        }
        if (n == 0)
            break;
        feed(buffer, buffer + n);
    }
    return true;
}

// Hands each input to `conversion.ConvertInput(fd, name)` in order: the
// files ("-" is standard input, named "(standard input)"), or standard
// input alone when there are none (named "", so that messages say "line 3").
// A file that cannot be opened goes to `conversion.CannotOpen(name)`, with
// errno telling why. Stops once the output takes no more.
template <typename Conversion>
void ConvertEachInput(const std::vector<std::string> &files, Conversion &conversion)
{
    if (files.empty())
        conversion.ConvertInput(STDIN_FILENO, "");
    for (const std::string &file : files) {
        if (!conversion.Writing())
            break;
        if (file == "-") {
            conversion.ConvertInput(STDIN_FILENO, "(standard input)");
            continue;
        }
        const std::string name = Escaped(file);
        const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            conversion.CannotOpen(name);
            continue;
        }
        conversion.ConvertInput(in, name);
        ::close(in);
    }
}
