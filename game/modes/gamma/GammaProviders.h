#pragma once
#include <memory>

#include "game/field/model/FieldCreator.h"
#include "game/field/spawners/IColorsAmountProvider.h"
#include "game/field/update/IGravitySpeedCoefProvider.h"
#include "game/modes/gamma/GammaLevelData.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

class ColorsAmountProviderGamma final : public IColorsAmountProvider {
public:
    using Contracts = std::tuple<IColorsAmountProvider>;
    using Inject = Engine::Di::Deps<GammaLevelBasedSettings>;
    explicit ColorsAmountProviderGamma(std::shared_ptr<GammaLevelBasedSettings> gammaLevelBasedSettings)
        : gammaLevelBasedSettings_(std::move(gammaLevelBasedSettings)) {}

    int ColorsAmount() const override { return gammaLevelBasedSettings_->colorsAmount; }

private:
    std::shared_ptr<GammaLevelBasedSettings> gammaLevelBasedSettings_;
};

// The shaped field has no gravity tuning.
class GravitySpeedCoefProviderGamma final : public IGravitySpeedCoefProvider {
public:
    using Contracts = std::tuple<IGravitySpeedCoefProvider>;
    float GravitySpeedCoef() const override { return 1.0f; }
};

// The alpha of the level picture, rows counted from the bottom, for the shaped-field creator.
// Throws std::runtime_error naming the file when the picture can not be read.
WallPictureAlpha LoadLevelPicture(const GammaModeData& modeData);

}  // namespace Veltro::Granulo
