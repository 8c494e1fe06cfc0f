#pragma once
#include <vector>

#include "platform/core/Event.h"

namespace Engine::Di {
class Container;
}

namespace Veltro::Granulo {

struct GameHost;

// The meta game's part of --dump-state, as a player sees it: "shop" (the open tab and the
// selected, equipped and owned skins per group, the ads watched towards ad-priced skins),
// "ads" (what the ad stand-ins were asked to show, and whether the sound is muted), "store"
// (the coin packs of an open coins store) and "notifications" (the pending reminders).
class MetaStateDump {
public:
    MetaStateDump(Engine::Di::Container& project, const GameHost& host);

private:
    std::vector<Engine::EventSubscription> sections_;
};

}  // namespace Veltro::Granulo
