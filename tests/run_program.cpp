#include "run_program.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// In the child: becomes the program, or ends as a shell does when it cannot;
// with `environment` when given, else with this process's own.
[[noreturn]] void Exec(const std::string &program, const std::vector<std::string> &arguments,
                       char *const *environment = nullptr)
{
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    if (environment)
        execve(program.c_str(), argv.data(), environment);
    else
        execv(program.c_str(), argv.data());
    _exit(127);
}

// This process's environment with `changes` ("NAME=value") put over it,
// each replacing a variable of the same name. Made before fork, so that the
// child has as little as possible to do before exec.
std::vector<std::string> EnvironmentWith(const std::vector<std::string> &changes)
{
    std::vector<std::string> entries;
    for (char **entry = environ; *entry; ++entry)
        entries.emplace_back(*entry);
    for (const std::string &change : changes) {
        const std::size_t equals = change.find('=');
        const std::string name =
            equals == std::string::npos ? change + "=" : change.substr(0, equals + 1);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&name](const std::string &entry) {
                                         return entry.compare(0, name.size(), name) == 0;
                                     }),
                      entries.end());
        entries.push_back(change);
    }
    return entries;
}

// The first of the cores this process may use, alone.
void RunOnOneCore()
{
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_ZERO(&allowed);
            CPU_SET(cpu, &allowed);
            sched_setaffinity(0, sizeof allowed, &allowed);
            return;
        }
}

void Check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

} // namespace

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &arguments,
                      const ProgramInput &input)
{
    const std::vector<std::string> environment =
        input.environment.empty() ? std::vector<std::string>{} : EnvironmentWith(input.environment);
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    int in[2], out[2], err[2];
    Check(pipe(in) == 0 && pipe(out) == 0 && pipe(err) == 0, "pipe");
    const pid_t pid = fork();
    Check(pid >= 0, "fork");
    if (pid == 0) {
        if (!input.fromFile.empty()) {
            const int fd = open(input.fromFile.c_str(), O_RDONLY);
            dup2(fd, 0);
        } else {
            dup2(in[0], 0);
        }
        if (!input.toFile.empty())
            dup2(open(input.toFile.c_str(), O_WRONLY), 1);
        else
            dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        if (input.oneCore)
            RunOnOneCore();
        Exec(program, arguments, input.environment.empty() ? nullptr : envp.data());
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    signal(SIGPIPE, SIG_IGN);

    ProgramRun run;
    std::size_t written = 0;
    bool inputOpen = input.fromFile.empty();
    if (!inputOpen)
        close(in[1]);
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    int open = 2;
    while (open > 0 || inputOpen) {
        if (inputOpen && written == input.text.size()) {
            close(in[1]);
            inputOpen = false;
        }
        fds[2].fd = inputOpen ? in[1] : -1;
        if (poll(fds, 3, -1) < 0 && errno != EINTR)
            break;
        char buffer[1 << 16];
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
        if (inputOpen && (fds[2].revents & (POLLOUT | POLLERR))) {
            std::size_t piece = input.text.size() - written;
            if (input.chunk != 0 && piece > input.chunk)
                piece = input.chunk;
            const ssize_t n = write(in[1], input.text.data() + written, piece);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            else if (errno != EAGAIN) { // the program stopped reading
                close(in[1]);
                inputOpen = false;
            }
        }
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    return run;
}

CoProcess::CoProcess(const std::string &program, const std::vector<std::string> &arguments)
{
    int in[2], out[2], err[2];
    Check(pipe(in) == 0 && pipe(out) == 0 && pipe(err) == 0, "pipe");
    pid_ = fork();
    Check(pid_ >= 0, "fork");
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        Exec(program, arguments);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    errFd_ = err[0];
    signal(SIGPIPE, SIG_IGN);
}

CoProcess::~CoProcess()
{
    if (pid_ > 0)
        Finish();
}

void CoProcess::Write(const std::string &text)
{
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = write(in_, text.data() + written, text.size() - written);
        if (n <= 0 && errno != EINTR)
            return;
        written += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

std::string CoProcess::ReadLine(int seconds)
{
    for (;;) {
        const std::size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            const std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        pollfd output{out_, POLLIN, 0};
        const int ready = poll(&output, 1, seconds * 1000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return "(no answer)";
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0)
            return "(no answer)";
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

int CoProcess::Finish()
{
    close(in_);
    char buffer[4096];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;)
        pending_.append(buffer, static_cast<std::size_t>(n));
    for (ssize_t n; (n = read(errFd_, buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(n));
    close(errFd_);
    close(out_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string TemporaryFile(const std::string &contents)
{
    char path[] = "/tmp/huebox-test-XXXXXX";
    const int fd = mkstemp(path);
    Check(fd >= 0, "mkstemp");
    close(fd);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}
