#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/field/model/BlockForm.h"
#include "platform/core/Math.h"
#include "platform/settings/Settings.h"

namespace Veltro::Granulo {

// Settings readers for byte colours: "#RRGGBB", "#RRGGBBAA" or {r, g, b, a} in [0, 1].
struct Color32Field {
    Engine::Color32& value;
};
struct Color32ListField {
    std::vector<Engine::Color32>& values;
};
void Read(const nlohmann::json& node, const Engine::SettingsDetail::Where& where, Color32Field& out);
void Read(const nlohmann::json& node, const Engine::SettingsDetail::Where& where, Color32ListField& out);

// The colours of one colour id.
struct CellColorsSet {
    std::string colorName = "INVALID";
    Engine::Color uiColor = Engine::Color::white();
    Engine::Color particleColor = Engine::Color::white();
    std::vector<Engine::Color32> colors;  // shades, by colorShiftIndex; at most 10

    template <class V>
    void Visit(V& v) {
        v("colorName", colorName);
        v("uiColor", uiColor);
        v("particleColor", particleColor);
        Color32ListField c{colors};
        v("colors", c);
    }
};

struct BlockFormDesignRow {
    std::vector<int> row;  // shade of each cell of the row
    template <class V>
    void Visit(V& v) {
        v("row", row);
    }
};

struct BlockFormDesignRuntime {
    std::vector<BlockFormDesignRow> blockFormDesignRows;
    template <class V>
    void Visit(V& v) {
        v("blockFormDesignRows", blockFormDesignRows);
    }
};

struct BlockFormDesignsRuntime {
    BlockFormType blockFormType = BlockFormType::I;
    std::vector<BlockFormDesignRuntime> designs;
    template <class V>
    void Visit(V& v) {
        v("blockFormType", blockFormType);
        v("designs", designs);
    }
};

// A sand skin: set 0 is the wall, sets 1..N the sand colours.
struct CellColoringSet {
    static constexpr std::string_view TypeName = "CellColoringSet";
    static constexpr int MaxShades = 10;

    std::vector<CellColorsSet> sets;
    Engine::Color32 deathLineColor{0, 0, 0, 0};
    Engine::Color32 debugColor{255, 0, 255, 255};
    Engine::Color32 sandOutlineColor{0, 0, 0, 255};
    int currentSet = 0;
    bool needRoundSand = true;
    int currentDrawingValue = 0;
    std::vector<BlockFormDesignsRuntime> blockFormDesigns;

    template <class V>
    void Visit(V& v) {
        v("sets", sets);
        Color32Field death{deathLineColor}, debug{debugColor}, outline{sandOutlineColor};
        v("deathLineColor", death);
        v("debugColor", debug);
        v("sandOutlineColor", outline);
        v("currentSet", currentSet);
        v("needRoundSand", needRoundSand);
        v("currentDrawingValue", currentDrawingValue);
        v("blockFormDesigns", blockFormDesigns);
    }

    // Throws Engine::SettingsError when a set has more than MaxShades shades
    // or there is no sand colour.
    void Validate(std::string_view name) const;
};

}  // namespace Veltro::Granulo
