#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Granulo::Testing {

// How a child ended: its exit code, or the signal that stopped it.
struct ChildEnd {
    std::optional<int> exitCode;
    std::optional<int> signal;
};

// A program started directly (no shell between, so a signal reaches it and nothing else),
// its output and errors into one file. Still running at destruction, it is killed and reaped.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    void Signal(int signal) const;
    // The end once it came within `timeout`, else nothing (it runs on).
    std::optional<ChildEnd> Wait(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<ChildEnd> end_;
};

}  // namespace Granulo::Testing
