/*
 * Forks and executes a program with its output sent to a file, then polls for its end. The end is
 * kept in end_ once the child is reaped, and signals and the destructor check it first, because a
 * reaped pid may already belong to another process.
 */
#include "tests/app/root/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace Granulo::Testing {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Built before the fork, so the child allocates nothing ahead of execv.
    const std::string out = output.string();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffers copied from the
        // parent.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (end_ || pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
}

void ChildProcess::Signal(int signal) const {
    if (!end_ && pid_ > 0) kill(pid_, signal);
}

std::optional<ChildEnd> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!end_) {
        int status = 0;
        // Doesn't block, so a zero timeout checks exactly once.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            ChildEnd end;
            if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
            end_ = end;
            break;
        }
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return end_;
}

}  // namespace Granulo::Testing
