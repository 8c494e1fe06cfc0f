/*
 * Gives the field code the colour count and gravity coefficient of the goal mode's current level.
 * Both classes work alike: Prepare copies a value from the level's region, the getter returns that
 * copy, and the setter replaces it. Changes to the settings or the level number show only after
 * the next Prepare.
 */
#pragma once
#include <memory>

#include "game/field/spawners/IColorsAmountProvider.h"
#include "game/field/update/IGravitySpeedCoefProvider.h"
#include "game/flow/levels/Level.h"
#include "game/modes/alpha/AlphaLevelBasedSettings.h"
#include "platform/di/Container.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// The colour count of the current level's region, taken at each level preparation.
class ColorsAmountProviderAlpha final : public IColorsAmountProvider {
public:
    using Contracts = std::tuple<IColorsAmountProvider>;
    using Inject = Engine::Di::Deps<LevelBased::ILevelProvider, AlphaLevelBasedSettings>;
    ColorsAmountProviderAlpha(std::shared_ptr<LevelBased::ILevelProvider> levelProvider,
                              std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings);

    void Prepare();
    // Returns 0 until Prepare or SetColorsAmount has run.
    int ColorsAmount() const override { return colorsAmount_; }
    // The override lasts until the next Prepare, which writes the region's count over it.
    void SetColorsAmount(int amount) { colorsAmount_ = amount; }

private:
    std::shared_ptr<LevelBased::ILevelProvider> levelProvider_;
    std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings_;
    int colorsAmount_ = 0;
};

// The gravity coefficient of the current level's region, taken at each level preparation.
class GravitySpeedCoefProviderAlpha final : public IGravitySpeedCoefProvider {
public:
    using Contracts = std::tuple<IGravitySpeedCoefProvider>;
    using Inject = Engine::Di::Deps<LevelBased::ILevelProvider, AlphaLevelBasedSettings>;
    GravitySpeedCoefProviderAlpha(std::shared_ptr<LevelBased::ILevelProvider> levelProvider,
                                  std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings);

    void Prepare();
    float GravitySpeedCoef() const override { return gravitySpeedCoef_; }
    // Changes the value without raising WasSetup, so listeners of that event are not told.
    void SetGravitySpeedCoef(float coef) { gravitySpeedCoef_ = coef; }

    // Tells listeners that Prepare has stored a coefficient; it carries no value, so they read it
    // from GravitySpeedCoef.
    Tools::Event<> WasSetup;

private:
    std::shared_ptr<LevelBased::ILevelProvider> levelProvider_;
    std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings_;
    float gravitySpeedCoef_ = 0.0f;
};

}  // namespace Veltro::Granulo
