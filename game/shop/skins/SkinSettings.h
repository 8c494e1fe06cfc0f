#pragma once
#include "game/field/view/CellColoringSet.h"
#include "game/shop/configs/ItemSettings.h"
#include "platform/core/Math.h"

namespace Veltro::Granulo {

// A field skin has no data of its own yet.
struct FieldSkin {
    template <class V>
    void Visit(V&) {}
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
