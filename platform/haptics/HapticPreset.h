#pragma once
#include <string_view>

namespace Engine {

// Haptic preset kinds, passed around as their numbers.
enum class HapticPreset : int {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

// "Selection", "LightImpact", ...; "None" for unknown numbers too.
std::string_view ToString(HapticPreset preset);

// Plays haptic presets on whatever the platform has.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace Engine
