/*
 * Describes the endless mode: its levels add no data of their own, and its settings hold one
 * colour count and a gravity ramp for all of them.
 */
#pragma once
#include <string_view>

#include "game/flow/levels/LevelBasedSettings.h"
#include "game/modes/levels/GranuloLevelData.h"

namespace Veltro::Granulo {

struct BetaModeData {
    template <class V>
    void Visit(V&) {}
};

struct BetaLevelData : GranuloLevelData<BetaModeData> {};

// The endless mode's levels, colours and gravity ramp.
class BetaLevelBasedSettings : public LevelBased::LevelBasedSettings<BetaLevelData> {
public:
    static constexpr std::string_view TypeName = "BetaLevelBasedSettings";

    int colorsAmount = 4;
    float startGravityCoef = 1.0f;
    float endGravityCoef = 3.0f;
    // Length of the ramp in seconds. With the defaults, 60 seconds is halfway, giving 1 + (3 - 1)
    // * 0.5 = 2; from 120 on it stays at 3.
    float increaseSecondsAmount = 120.0f;

    template <class V>
    void Visit(V& v) {
        LevelBasedSettings::Visit(v);
        v("colorsAmount", colorsAmount);
        v("startGravityCoef", startGravityCoef);
        v("endGravityCoef", endGravityCoef);
        v("increaseSecondsAmount", increaseSecondsAmount);
    }
};

}  // namespace Veltro::Granulo
