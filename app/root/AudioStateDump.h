#pragma once
#include <utility>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace Engine::Di {
class Container;
}

namespace Veltro::Granulo {

// The "audio" part of --dump-state: how many times each sound clip was heard in this run,
// the last ones in order with the second they started, and the music as it sounds now
// (its clip, whether it plays and at what volume): what a player hears, also in a headless
// run, which is silent.
class AudioStateDump {
public:
    static constexpr std::size_t RecentCount = 40;

    explicit AudioStateDump(Engine::Di::Container& project);

private:
    struct Heard {
        double second = 0.0;
        std::string clip;
    };

    // Clip and times heard, in the order first heard (room made up front).
    std::vector<std::pair<std::string, int>> counts_;
    std::vector<Heard> recent_;
    Engine::EventSubscription started_;
    Engine::EventSubscription section_;
};

}  // namespace Veltro::Granulo
