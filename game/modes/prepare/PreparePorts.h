#pragma once
#include <memory>

#include "game/field/model/FieldCreator.h"
#include "game/flow/levels/Level.h"
#include "game/modes/gamma/GammaLevelData.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

class GameInput;

// The falling block's touch control, switched by the level flow.
class IBlockInputGate {
public:
    virtual ~IBlockInputGate() = default;
    virtual void SetBlockInputEnabled(bool enabled) = 0;
};

// GameInput.IsEnabled.
class GameInputGate final : public IBlockInputGate {
public:
    using Contracts = std::tuple<IBlockInputGate>;
    using Inject = Engine::Di::Deps<GameInput>;
    explicit GameInputGate(std::shared_ptr<GameInput> gameInput) : gameInput_(std::move(gameInput)) {}
    void SetBlockInputEnabled(bool enabled) override;

private:
    std::shared_ptr<GameInput> gameInput_;
};

// The wall picture of the shaped-field mode's current level.
class ILevelPictureSource {
public:
    virtual ~ILevelPictureSource() = default;
    virtual WallPictureAlpha CurrentLevelPicture() const = 0;
};

// Loads the current Gamma level's picture from the assets.
class GammaLevelPictureSource final : public ILevelPictureSource {
public:
    using Contracts = std::tuple<ILevelPictureSource>;
    using Inject = Engine::Di::Deps<LevelBased::IModeLevelProvider<GammaLevelData>>;
    explicit GammaLevelPictureSource(std::shared_ptr<LevelBased::IModeLevelProvider<GammaLevelData>> levels)
        : levels_(std::move(levels)) {}
    // Throws std::runtime_error without a current level or when its picture can not be read.
    WallPictureAlpha CurrentLevelPicture() const override;

private:
    std::shared_ptr<LevelBased::IModeLevelProvider<GammaLevelData>> levels_;
};

}  // namespace Veltro::Granulo
