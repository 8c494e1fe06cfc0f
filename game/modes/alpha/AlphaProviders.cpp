/*
 * Reads the current level's region from the settings and keeps one number from it, so that later
 * reads need no region lookup. Prepare must run again after the level number changes.
 */
#include "game/modes/alpha/AlphaProviders.h"

namespace Veltro::Granulo {

ColorsAmountProviderAlpha::ColorsAmountProviderAlpha(std::shared_ptr<LevelBased::ILevelProvider> levelProvider,
                                                     std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings)
    : levelProvider_(std::move(levelProvider)), alphaLevelBasedSettings_(std::move(alphaLevelBasedSettings)) {}

void ColorsAmountProviderAlpha::Prepare() {
    colorsAmount_ = alphaLevelBasedSettings_->GetRegionSettings(levelProvider_->CurrentLevelNumber()).colorAmounts;
}

GravitySpeedCoefProviderAlpha::GravitySpeedCoefProviderAlpha(
    std::shared_ptr<LevelBased::ILevelProvider> levelProvider,
    std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings)
    : levelProvider_(std::move(levelProvider)), alphaLevelBasedSettings_(std::move(alphaLevelBasedSettings)) {}

void GravitySpeedCoefProviderAlpha::Prepare() {
    gravitySpeedCoef_ = alphaLevelBasedSettings_->GetRegionSettings(levelProvider_->CurrentLevelNumber()).gravityCoef;
    // Raised after the new coefficient is stored, so a listener that reads GravitySpeedCoef gets
    // this level's value and not the previous one.
    WasSetup.Raise();
}

}  // namespace Veltro::Granulo
