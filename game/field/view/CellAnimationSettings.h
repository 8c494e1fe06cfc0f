#pragma once
#include <string_view>
#include <vector>

#include "game/field/view/CellColoringSet.h"
#include "platform/core/Math.h"

namespace Veltro::Granulo {

struct CellAnimation {
    float time = 1.0f;  // seconds
    std::vector<Engine::Color32> colors;

    template <class V>
    void Visit(V& v) {
        v("time", time);
        Color32ListField c{colors};
        v("colors", c);
    }
};

// Colours and times of the clearing and landing animations.
struct CellAnimationSettings {
    static constexpr std::string_view TypeName = "CellAnimationSettings";
    // Spread of the random per-cell delay of the disappearing animation.
    static constexpr float AnimationOffset = 0.35f;

    Engine::Color32 takeOriginIndicator{0, 0, 0, 0};
    CellAnimation lineCompletingAnimation;         // entry 0 where the sweep has passed, entry 1 before it
    CellAnimation lineBeforeDisappearingAnimation;
    CellAnimation lineDisappearingAnimation;
    CellAnimation landAnimation;                   // only the alphas are read

    template <class V>
    void Visit(V& v) {
        Color32Field origin{takeOriginIndicator};
        v("takeOriginIndicator", origin);
        v("lineCompletingAnimation", lineCompletingAnimation);
        v("lineBeforeDisappearingAnimation", lineBeforeDisappearingAnimation);
        v("lineDisappearingAnimation", lineDisappearingAnimation);
        v("landAnimation", landAnimation);
    }

    // Throws Engine::SettingsError naming the list when lineCompletingAnimation
    // has fewer than two colours or another list is empty.
    void Validate(std::string_view name) const;
};

// Loads assets/<folder>/CellAnimationSettings.json and validates it.
CellAnimationSettings LoadCellAnimationSettings(std::string_view folder = "Settings/Granulo");

}  // namespace Veltro::Granulo
