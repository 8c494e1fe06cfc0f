#pragma once
#include "game/field/view/CellColoringSet.h"
#include "game/shop/configs/ItemSettings.h"
#include "platform/core/Math.h"

namespace Veltro::Granulo {

// The look of the play field's frame: the rim around the field and the well behind the sand,
// each a two-colour gradient (colour 1 at the bottom, colour 2 at the top), and the glow
// around it.
struct FieldSkin {
    Engine::Color rimColor1{0.18f, 0.118f, 0.102f, 1.0f};
    Engine::Color rimColor2{0.478f, 0.314f, 0.22f, 1.0f};
    Engine::Color wellColor1{0.165f, 0.102f, 0.133f, 1.0f};
    Engine::Color wellColor2{0.043f, 0.035f, 0.063f, 1.0f};
    Engine::Color glowColor{1.0f, 0.604f, 0.29f, 0.22f};
    template <class V>
    void Visit(V& v) {
        v("rimColor1", rimColor1);
        v("rimColor2", rimColor2);
        v("wellColor1", wellColor1);
        v("wellColor2", wellColor2);
        v("glowColor", glowColor);
    }
};

// The two ends of the background gradient.
struct BackSkin {
    Engine::Color colorBack1 = Engine::Color::white();
    Engine::Color colorBack2 = Engine::Color::black();
    template <class V>
    void Visit(V& v) {
        v("colorBack1", colorBack1);
        v("colorBack2", colorBack2);
    }
};

struct SandSkinSettings : ItemSettings<CellColoringSet> {
    static constexpr const char* TypeName = "SandSkinSettings";
};

struct FieldSkinSettings : ItemSettings<FieldSkin> {
    static constexpr const char* TypeName = "FieldSkinSettings";
};

struct BackSkinSettings : ItemSettings<BackSkin> {
    static constexpr const char* TypeName = "BackSkinSettings";
};

}  // namespace Veltro::Granulo
