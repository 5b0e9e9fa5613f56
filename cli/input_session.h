#pragma once

#include "batch_limits.h"
#include "code_text.h"
#include "line_reader.h"
#include "line_syntax.h"
#include "output_buffer.h"
#include "run_messages.h"
#include "shown_text.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

// Whether a read from `fd` would wait for more input now.
inline bool ReadWouldWait(int fd)
{
    pollfd input{fd, POLLIN, 0};
    return ::poll(&input, 1, 0) == 0;
}

// One run of one direction over all its inputs, answering into one output.
// `Lines` reads the direction's lines (InkLineParser, CodeLineParser);
// `Batch` answers them in input order (ColourBatch, InkBatch), and the
// session keeps what both directions share: reading each input as it
// arrives, answering what has been read before waiting for more, and naming
// the lines that cannot be converted, each after its answer. It runs on the
// main thread; while the batch's helper writes (colour_batch.h), the session
// only asks the output whether it still takes answers.
template <typename Lines, typename Batch> class InputSession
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
    // How lines are read: `lines` reads each one (given for a reader with
    // settings, --columns), and `append` hands the batch each line's bytes
    // first, to write back before its answer (--append).
    void setReading(std::optional<Lines> lines, bool append)
    {
        lines_ = std::move(lines);
        append_ = append;
    }

    void convertInput(int in, const std::string &name)
    {
        LineReader<Lines> lines = makeReader();
        const auto onQuick = [&](const typename Lines::Quick &quick, std::uint64_t line) {
            batch_.addUsable(quick, line);
        };
        const auto onLine = [&](typename Lines::Result &&line) {
            switch (line.kind) {
            case LineKind::Converted:
                batch_.addUsable(line.colour, lines.lineNumber());
                break;
            case LineKind::Unusable:
                batch_.addUnusable();
                unusable(LineWhere(name, lines.lineNumber()), line.problem);
                break;
            case LineKind::NoColour:
                batch_.addEmpty();
                break;
            case LineKind::Header:
                batch_.addTitle();
                break;
            }
        };
        const auto onText = [&](const char *begin, const char *end) { batch_.addText(begin, end); };
        const bool readFailed = !readInput(in, name, [&](const char *begin, const char *end) {
            if (append_) {
                lines.feed(begin, end, onQuick, onLine, onText);
                batch_.keepText(); // the read buffer is about to be read into again
            } else
                lines.feed(begin, end, onQuick, onLine);
        });
        // Once the output takes no more (its reader has gone, or a write
        // failed), reading stopped where it was: a half-read line is no line,
        // and naming it would blame the input for the output's fault.
        if (!readFailed && writing()) {
            if (append_) {
                // The bytes held back as the start of a byte order mark
                // that never came are a line's too, and are written back.
                lines.finish(onQuick, onLine, onText);
                batch_.keepText();
            } else {
                lines.finish(onQuick, onLine);
            }
        }
        failed_ = failed_ || readFailed;
    }

    // `file` as given; `name` as shown. In the ink direction, a colour code
    // given as a file was meant the other way (--inks).
    void cannotOpen(const std::string &file, const std::string &name)
    {
        if (errno == ENOENT && hintCodes_ && ReadCodeText(file).kind == LineKind::Converted)
            Complain(name + " is no file but a colour code; huebox-convert --inks gives its inks");
        else
            Complain("cannot read " + name + ": " + std::strerror(errno));
        failed_ = true;
    }
    // Arguments that are no files are named as colour codes where they read
    // as one (the ink direction).
    void hintCodeArguments() { hintCodes_ = true; }

    bool readerGone() const { return output_.state() == OutputBuffer::State::ReaderGone; }
    bool writing() const { return output_.state() == OutputBuffer::State::Writing; }

    // Answers what is left and sums up what was named (`more` too, after the
    // lines that could not be converted); returns the exit status.
    int finish(const LineReport *more = nullptr)
    {
        answerSoFar();
        // A summary would only trouble a pipeline whose reader has gone.
        if (!readerGone()) {
            problems_.summarise();
            if (more)
                more->summarise();
        }
        return OutputStatus(output_, problems_.any() || failed_ ? 1 : 0);
    }

  protected:
    void answerSoFar()
    {
        batch_.flush();
        output_.flush();
    }

    // Names a line or an argument (`where` empty) that cannot be converted,
    // whose placeholder has been added.
    void unusable(const std::string &where, const std::string &problem)
    {
        if (problems_.namesNext()) // its answer first, as on a terminal it belongs
            answerSoFar();
        problems_.add(where, problem);
    }

    Batch &batch() { return batch_; }

  private:
    static constexpr std::size_t kReadSize = batch_limits::kReadBytes;

    LineReader<Lines> makeReader() const
    {
        if constexpr (std::is_default_constructible_v<Lines>)
            if (!lines_)
                return LineReader<Lines>(header_);
        return LineReader<Lines>(header_, *lines_);
    }

    // Reads one input to its end in large pieces, handing each to `feed`,
    // while the output still takes answers. Everything read so far is
    // answered before waiting for more, so a person typing or a co-process
    // sees each answer at once; a file or a busy pipe never waits, and keeps
    // its large batches. Returns false when a read failed, which it names.
    template <typename Feed> bool readInput(int in, const std::string &name, Feed &&feed)
    {
        char *const buffer = readBuffer_.get();
        while (writing()) {
            // The batch holds while its helper works, so the output is asked
            // only when it is the main thread's.
            if ((batch_.holding() || output_.holding()) && ReadWouldWait(in))
                answerSoFar();
            const ssize_t n = ::read(in, buffer, kReadSize);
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

    bool header_;
    std::optional<Lines> lines_;
    bool append_ = false;
    OutputBuffer &output_;
    Batch batch_;
    LineReport problems_{"could not be converted"};
    bool failed_ = false;
    bool hintCodes_ = false;
    std::unique_ptr<char[]> readBuffer_{new char[kReadSize]};
};

// Hands each input to `session.convertInput(fd, name)` in order: the files
// ("-" is standard input, named "(standard input)"), or standard input
// alone when there are none (named "", so that messages say "line 3"). A
// file that cannot be opened goes to `session.cannotOpen(name)`, with errno
// telling why. Stops once the output takes no more.
template <typename Session>
void ConvertEachInput(const std::vector<std::string> &files, Session &session)
{
    if (files.empty())
        session.convertInput(STDIN_FILENO, "");
    for (const std::string &file : files) {
        if (!session.writing())
            break;
        if (file == "-") {
            session.convertInput(STDIN_FILENO, "(standard input)");
            continue;
        }
        const std::string name = Escaped(file);
        const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            session.cannotOpen(file, name);
            continue;
        }
        session.convertInput(in, name);
        ::close(in);
    }
}
