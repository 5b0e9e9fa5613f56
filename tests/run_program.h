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
    std::string text;     // written to its standard input ...
    std::string fromFile; // ... or, when set, this file is
    std::string toFile;   // its standard output goes here when set
    std::size_t chunk = 0; // write the text this many bytes at a time (0: all at once)
};

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &arguments,
                      const ProgramInput &input = {});
