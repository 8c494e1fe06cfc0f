#pragma once
#include <cstddef>
#include <cstdio>

namespace Granulo::Testing {

// A tracing aid beside AllocationScope: while an object lives, the call stack of every
// heap allocation (on any thread) is recorded, and Report() prints the stacks that
// allocated most, with the place in the game's own code each comes from. Recording
// itself allocates nothing; the report does, so make it after the frames of interest.
// One recorder at a time.
class AllocationSites {
public:
    AllocationSites();
    ~AllocationSites();
    AllocationSites(const AllocationSites&) = delete;
    AllocationSites& operator=(const AllocationSites&) = delete;

    // Pauses and resumes recording (frames that should not be looked at).
    void Pause();
    void Resume();
    // While recording, takes back what was recorded since the last Resume() (a frame
    // that turned out not to be of interest).
    void Discard();

    // Allocations recorded so far.
    std::size_t Recorded() const;
    // Prints allocations grouped by the first frame in project code (the site), then the
    // `stacks` most frequent whole stacks, symbolized with addr2line.
    void Report(std::FILE* out, std::size_t sites = 40, std::size_t stacks = 20) const;
};

}  // namespace Granulo::Testing
