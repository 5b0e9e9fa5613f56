// huebox-convert's whole road, as the program runs it: its options, the
// input session, the batches, the lines kept for --append and the output
// buffer, built with limits of a few lines and bytes (batch_limits.h) so
// that every input crosses each of them, on two cores and on one. Whatever
// the bytes, each line must be answered as the same line is alone.
#include "convert_program.h"

#include <sanitizer/common_interface_defs.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The first byte of an input picks one; bit 7 runs it on one core.
const std::vector<std::vector<std::string>> kModes = {
    {},
    {"--append"},
    {"--append", "--header"},
    {"--safe", "--form=oklch", "--append"},
    {"--print", "--append"},
    {"--print=fogra29", "--render=paper", "--form=lab", "--append", "--header"},
    {"--print=snap", "--rgb"},
    {"--columns=2-5", "--append"},
    {"--columns=3,1,4-5", "--append", "--print"},
    {"--columns=2-5"},
    {"--inks"},
    {"--inks", "--append", "--details"},
    {"--inks", "--print", "--append", "--columns=2", "--header"},
    {"--inks", "--print=gracol", "--nearest", "--details"},
};

int MemoryFile(const char *name)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        std::abort();
    return fd;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// What huebox-convert ARGUMENTS writes for `input` given as a file.
std::string Convert(const std::vector<std::string> &arguments, const std::string &input)
{
    const int in = MemoryFile("input");
    if (write(in, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        std::abort();
    const int out = MemoryFile("output");
    const std::string file = "/proc/self/fd/" + std::to_string(in);
    std::vector<const char *> argv = {"huebox-convert"};
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(file.c_str());

    // Its standard output to the memory file, and what it says on standard
    // error nowhere; a sanitizer's report still reaches the fuzzer's.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO), savedErr = dup(STDERR_FILENO);
    static int reportFd = dup(STDERR_FILENO);
    __sanitizer_set_report_fd(reinterpret_cast<void *>(static_cast<std::intptr_t>(reportFd)));
    const int nowhere = MemoryFile("messages");
    dup2(out, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    RunConvert(static_cast<int>(argv.size()), argv.data());
    std::fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    for (const int fd : {savedOut, savedErr, nowhere, in})
        close(fd);
    std::string written = ReadAll(out);
    close(out);
    return written;
}

// The calling thread, and the helper threads it starts, on one core, or
// back on all it had.
class OneCore
{
  public:
    OneCore()
    {
        sched_getaffinity(0, sizeof all_, &all_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all_)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof all_, &all_); }

  private:
    cpu_set_t all_;
};

void CheckEachLineAsAlone(const std::vector<std::string> &arguments, const std::string &input)
{
    const std::string whole = Convert(arguments, input);
    std::vector<std::string> withoutHeader;
    for (const std::string &argument : arguments)
        if (argument != "--header")
            withoutHeader.push_back(argument);
    std::string alone;
    bool first = true;
    for (std::size_t start = 0; start < input.size(); first = false) {
        const std::size_t newline = input.find('\n', start);
        const std::size_t end = newline == std::string::npos ? input.size() : newline + 1;
        alone += Convert(first ? arguments : withoutHeader, input.substr(start, end - start));
        start = end;
    }
    if (whole != alone) {
        std::fprintf(stderr, "answered together:\n%s\nanswered alone:\n%s\n", whole.c_str(),
                     alone.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A few hundred lines at most: each is converted again on its own.
    if (size < 1 || size > 2048)
        return 0;
    const std::vector<std::string> &arguments = kModes[(data[0] & 0x7f) % kModes.size()];
    const std::string input(reinterpret_cast<const char *>(data) + 1, size - 1);
    if (data[0] & 0x80) {
        const OneCore oneCore;
        CheckEachLineAsAlone(arguments, input);
    } else {
        CheckEachLineAsAlone(arguments, input);
    }
    return 0;
}
