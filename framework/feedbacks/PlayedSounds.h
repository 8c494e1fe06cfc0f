#pragma once
#include <map>
#include <string>
#include <string_view>

namespace Orvane::Feedbacks {

// How many times each clip has started, for a run's own report.
class PlayedSounds {
public:
    // A new clip name costs one entry; a known one allocates nothing.
    void Record(std::string_view clip);
    int Count(std::string_view clip) const;
    int Total() const { return total_; }
    const std::map<std::string, int, std::less<>>& Counts() const { return counts_; }

private:
    std::map<std::string, int, std::less<>> counts_;
    int total_ = 0;
};

}  // namespace Orvane::Feedbacks
