#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// The background gradient of one palette.
struct GradientBackColors {
    Engine::Color colorBack1;
    Engine::Color colorBack2;
    template <class V>
    void Visit(V& v) {
        v("colorBack1", colorBack1);
        v("colorBack2", colorBack2);
    }
};

// One entry of the gradients by id.
struct NamedGradientBackColors {
    std::string id;
    GradientBackColors colors;
    template <class V>
    void Visit(V& v) {
        v("id", id);
        colors.Visit(v);
    }
};

struct LevelColorPaletteIdsSetting {
    std::string gradientColorId;
    template <class V>
    void Visit(V& v) {
        v("gradientColorId", gradientColorId);
    }
};

// A run of levels that show the same palette.
struct BackSwitchingSet {
    int backIndex = 0;
    int levelsAmount = 3;
    template <class V>
    void Visit(V& v) {
        v("backIndex", backIndex);
        v("levelsAmount", levelsAmount);
    }
};

// The palette asset's content ("Settings/Granulo/LevelPaletteSettings").
struct LevelPaletteData {
    static constexpr const char* TypeName = "LevelPaletteSettings";
    std::vector<NamedGradientBackColors> gradientBackColors;
    std::vector<LevelColorPaletteIdsSetting> levelColorPaletteIdsSettings;
    std::vector<BackSwitchingSet> tutorialsSwitchingSets;
    std::vector<BackSwitchingSet> mainSwitchingSets;
    // Built from the switching sets when the asset is validated.
    std::vector<int> tutorialModesOrder;
    std::vector<int> mainModesOrder;

    template <class V>
    void Visit(V& v) {
        v("gradientBackColors", gradientBackColors);
        v("levelColorPaletteIdsSettings", levelColorPaletteIdsSettings);
        v("tutorialsSwitchingSets", tutorialsSwitchingSets);
        v("mainSwitchingSets", mainSwitchingSets);
        v("tutorialModesOrder", tutorialModesOrder);
        v("mainModesOrder", mainModesOrder);
    }
};

// The level the palette follows: the sum of the modes' levels.
class IPaletteLevelSource {
public:
    virtual ~IPaletteLevelSource() = default;
    virtual int GetTotalCurrentLevel() const = 0;
};

// Which palette a level shows: the tutorial order first, then the main order over and over.
class LevelPaletteSettings {
public:
    LevelPaletteSettings(LevelPaletteData data, std::shared_ptr<const IPaletteLevelSource> modesOrderController);

    // std::out_of_range for a level below 1 or an order that can not cover it.
    int GetPaletteIndexBy(int level) const;
    const LevelColorPaletteIdsSetting& CurrentColorIds() const;
    // std::out_of_range when no gradient has the current palette's id.
    const GradientBackColors& GetGradientColors() const;
    // Each set's backIndex levelsAmount times, in set order.
    static std::vector<int> BuildOrder(const std::vector<BackSwitchingSet>& sets);
    // Rebuilds both orders from the switching sets and raises ColorsWasChanged.
    void OnValidate();
    // The palette indices a switching set may choose from.
    std::vector<int> PaletteIndexChoices() const;

    const LevelPaletteData& Data() const { return data_; }
    LevelPaletteData& Data() { return data_; }
    Tools::Event<> ColorsWasChanged;

private:
    LevelPaletteData data_;
    std::shared_ptr<const IPaletteLevelSource> modesOrderController_;
};

}  // namespace Veltro::Granulo
