/*
 * Turns presets into motor patterns and plays them through SDL on one controller. Rumble and
 * HasController both go through Find, which keeps the attached pad or looks for another, so pads
 * may come and go.
 */
#include "platform/haptics/Rumble.h"

#include <SDL.h>

namespace Engine {

RumblePattern RumbleFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0, 12000, 15};
        case HapticPreset::Success: return {20000, 30000, 120};
        case HapticPreset::Warning: return {30000, 20000, 150};
        case HapticPreset::Failure: return {45000, 25000, 250};
        case HapticPreset::LightImpact: return {8000, 16000, 30};
        case HapticPreset::MediumImpact: return {20000, 24000, 45};
        case HapticPreset::HeavyImpact: return {45000, 30000, 60};
        case HapticPreset::RigidImpact: return {12000, 40000, 25};
        case HapticPreset::SoftImpact: return {24000, 6000, 60};
        case HapticPreset::None: break;
    }
    // Numbers outside the enum also land here; their zero milliseconds make
    // ControllerRumble::Rumble return false.
    return {};
}

struct ControllerRumble::Impl {
    bool sdl = false;
    SDL_GameController* controller = nullptr;

    void Close() {
        if (controller) SDL_GameControllerClose(controller);
        // Null keeps a later Close, from Find or the destructor, from closing the same handle
        // twice.
        controller = nullptr;
    }

    // Opens the first controller when none is open (or the open one was unplugged).
    bool Find() {
        if (!sdl) return false;
        if (controller && SDL_GameControllerGetAttached(controller)) return true;
        Close();
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            controller = SDL_GameControllerOpen(i);
            // A pad that fails to open leaves null, and the search moves on to the next.
            if (controller) return true;
        }
        return false;
    }
};

ControllerRumble::ControllerRumble() : impl_(std::make_unique<Impl>()) {
    impl_->sdl = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

ControllerRumble::~ControllerRumble() {
    impl_->Close();
    // Only a successful init is paired with a quit, since SDL counts subsystem users; the
    // controller closes first, while SDL is still up.
    if (impl_->sdl) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::Rumble(const RumblePattern& pattern) {
    if (pattern.milliseconds == 0 || !impl_->Find()) return false;
    return SDL_GameControllerRumble(impl_->controller, pattern.low, pattern.high, pattern.milliseconds) == 0;
}

bool ControllerRumble::HasController() const { return impl_->Find(); }

}  // namespace Engine
