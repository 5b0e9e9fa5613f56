#pragma once

// Runs a program as a user's shell would: arguments, standard input from a
// string or a file, and what it printed, how it ended and its peak memory.
#include <string>
#include <vector>

struct ProgramRun
{
    int exitCode = -1; // -1 when a signal ended it
    int signal = 0;
    std::string out;
    std::string err;
    long peakKiB = 0;
};

struct ProgramInput
{
    std::string text;      // written to its standard input ...
    std::string fromFile;  // ... or, when set, this file is
    std::string toFile;    // its standard output goes here when set
    std::size_t chunk = 0; // write the text this many bytes at a time (0: all at once)
    bool oneCore = false;  // let it run on one core only, as taskset -c would
    // "NAME=value" entries set for it on top of this process's own
    // environment (as env NAME=value would), so that a test gives it a home
    // and data folders of its own without changing its own environment.
    std::vector<std::string> environment;
};

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &arguments,
                      const ProgramInput &input = {});

// A new file in /tmp holding `contents`; its path.
std::string TemporaryFile(const std::string &contents);

// What a program printed, line by line, without the newlines.
std::vector<std::string> Lines(const std::string &text);

// A program run as a co-process, the way a script drives a filter: a line
// written to it, its answer read back, in turn. Nothing is closed until
// Finish, so an answer that arrives at all arrived while the program still
// waited for more input.
class CoProcess
{
  public:
    CoProcess(const std::string &program, const std::vector<std::string> &arguments);
    ~CoProcess();
    CoProcess(const CoProcess &) = delete;
    CoProcess &operator=(const CoProcess &) = delete;

    void Write(const std::string &text);
    // The next line of its output without the newline; "(no answer)" when
    // none came within the guard of `seconds` (a hang guard, not a timing).
    std::string ReadLine(int seconds = 60);
    // Ends its input and returns its exit code; what it wrote to standard
    // error is kept in err.
    int Finish();
    std::string err;

  private:
    int pid_ = -1;
    int in_ = -1, out_ = -1, errFd_ = -1;
    std::string pending_;
};
