/*
 * Turns a level number into a palette index, and the index into gradient colours. OnValidate
 * expands the switching sets into flat orders with one entry per level. Lookups read only these
 * orders, so edited sets take effect after the next OnValidate.
 */
#include "game/field/effects/LevelPaletteSettings.h"

#include <stdexcept>
#include <utility>

namespace Veltro::Granulo {

LevelPaletteSettings::LevelPaletteSettings(LevelPaletteData data,
                                           std::shared_ptr<const IPaletteLevelSource> modesOrderController)
    : data_(std::move(data)), modesOrderController_(std::move(modesOrderController)) {}

int LevelPaletteSettings::GetPaletteIndexBy(int level) const {
    const int n = level - 1;
    if (n < 0) throw std::out_of_range("GetPaletteIndexBy: levels count from 1");
    const auto tutorials = static_cast<int>(data_.tutorialModesOrder.size());
    if (n < tutorials) return data_.tutorialModesOrder[static_cast<std::size_t>(n)];
    const auto main = static_cast<int>(data_.mainModesOrder.size());
    // Also keeps the remainder below from dividing by zero.
    if (main == 0) throw std::out_of_range("GetPaletteIndexBy: the main order is empty");
    // With 2 tutorial entries and 3 main entries, level 7 gives n = 6 and (6 - 2) % 3 = 1, the
    // second main entry.
    return data_.mainModesOrder[static_cast<std::size_t>((n - tutorials) % main)];
}

const LevelColorPaletteIdsSetting& LevelPaletteSettings::CurrentColorIds() const {
    if (!modesOrderController_) throw std::logic_error("LevelPaletteSettings has no level source");
    const int index = GetPaletteIndexBy(modesOrderController_->GetTotalCurrentLevel());
    // at() throws for an index without a palette; a negative one turns into a huge unsigned value
    // and is refused too.
    return data_.levelColorPaletteIdsSettings.at(static_cast<std::size_t>(index));
}

const GradientBackColors& LevelPaletteSettings::GetGradientColors() const {
    const std::string& id = CurrentColorIds().gradientColorId;
    // The first entry wins when an id occurs twice.
    for (const NamedGradientBackColors& entry : data_.gradientBackColors) {
        if (entry.id == id) return entry.colors;
    }
    throw std::out_of_range("No gradient colours with the id \"" + id + "\"");
}

std::vector<int> LevelPaletteSettings::BuildOrder(const std::vector<BackSwitchingSet>& sets) {
    std::vector<int> order;
    for (const BackSwitchingSet& set : sets) {
        // A set with backIndex 2 and levelsAmount 3 adds 2, 2, 2; an amount of zero or less adds
        // nothing.
        for (int i = 0; i < set.levelsAmount; ++i) order.push_back(set.backIndex);
    }
    return order;
}

void LevelPaletteSettings::OnValidate() {
    data_.tutorialModesOrder = BuildOrder(data_.tutorialsSwitchingSets);
    data_.mainModesOrder = BuildOrder(data_.mainSwitchingSets);
    // Raised last, so listeners find both orders rebuilt.
    ColorsWasChanged.Raise();
}

std::vector<int> LevelPaletteSettings::PaletteIndexChoices() const {
    std::vector<int> choices;
    for (std::size_t i = 0; i < data_.levelColorPaletteIdsSettings.size(); ++i) choices.push_back(static_cast<int>(i));
    return choices;
}

}  // namespace Veltro::Granulo
