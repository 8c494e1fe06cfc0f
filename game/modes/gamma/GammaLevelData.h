#pragma once
#include <string>
#include <string_view>

#include "game/flow/levels/LevelBasedSettings.h"
#include "game/modes/levels/GranuloLevelData.h"

namespace Veltro::Granulo {

struct GammaModeData {
    // The level picture under assets/ (PNG) whose opaque pixels become the field's walls.
    std::string tex;

    template <class V>
    void Visit(V& v) {
        v("tex", tex);
    }
};

struct GammaLevelData : GranuloLevelData<GammaModeData> {};

// The shaped-field mode's levels and colour count.
class GammaLevelBasedSettings : public LevelBased::LevelBasedSettings<GammaLevelData> {
public:
    static constexpr std::string_view TypeName = "GammaLevelBasedSettings";

    int colorsAmount = 4;

    template <class V>
    void Visit(V& v) {
        LevelBasedSettings::Visit(v);
        v("colorsAmount", colorsAmount);
    }
};

}  // namespace Veltro::Granulo
