/*
 * Loads the animation settings and rejects colour lists too short for the field painter, which
 * picks entries without a size check of its own.
 */
#include "game/field/view/CellAnimationSettings.h"

#include <string>

namespace Veltro::Granulo {

namespace {

void Require(std::string_view file, std::string_view list, const CellAnimation& animation, std::size_t least) {
    if (animation.colors.size() >= least) return;
    throw Engine::SettingsError(std::string(file) + ": member \"" + std::string(list) + ".colors\": expected at least " +
                                std::to_string(least) + " colours, got " + std::to_string(animation.colors.size()));
}

}  // namespace

void CellAnimationSettings::Validate(std::string_view name) const {
    // The sweep picks entry 0 or 1 directly, so it needs both. The other lists are stepped
    // through, where a single colour serves for the whole animation.
    Require(name, "lineCompletingAnimation", lineCompletingAnimation, 2);
    Require(name, "lineBeforeDisappearingAnimation", lineBeforeDisappearingAnimation, 1);
    Require(name, "lineDisappearingAnimation", lineDisappearingAnimation, 1);
    Require(name, "landAnimation", landAnimation, 1);
}

CellAnimationSettings LoadCellAnimationSettings(std::string_view folder) {
    CellAnimationSettings settings = Engine::LoadSettings<CellAnimationSettings>(folder);
    // This path only labels error messages; the load above works from the folder alone.
    std::string name = "assets/" + std::string(folder) + "/" + std::string(CellAnimationSettings::TypeName) + ".json";
    settings.Validate(name);
    return settings;
}

}  // namespace Veltro::Granulo
