#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Feedbacks {

// How many times each clip has started, for a run's own report.
class PlayedSounds {
public:
    PlayedSounds();
    // Room for the game's clips is made up front: a clip with a short name (as all the
    // game's are) allocates nothing, the first time either.
    void Record(std::string_view clip);
    int Count(std::string_view clip) const;
    int Total() const { return total_; }
    std::map<std::string, int, std::less<>> Counts() const;

private:
    struct Entry {
        std::string clip;
        int count = 0;
    };
    std::vector<Entry> counts_;
    int total_ = 0;
};

}  // namespace Orvane::Feedbacks
