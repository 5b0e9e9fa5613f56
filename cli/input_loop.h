#pragma once

#include "output_buffer.h"
#include "run_messages.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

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
