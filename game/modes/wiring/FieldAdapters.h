#pragma once
#include <memory>

#include "game/field/input/GameInput.h"
#include "game/field/spawners/SpawnerSources.h"
#include "game/field/view/FieldCellViewTriangulator.h"
#include "game/field/view/SandColoringProvider.h"
#include "platform/di/Container.h"
#include "platform/di/Kernel.h"

namespace Veltro::Granulo {

// New blocks take their cell colours from the shared cell triangulator, in the sand skin
// equipped at that moment.
class TriangulatorBlockCellPainter final : public IBlockCellPainter {
public:
    using Inject = Engine::Di::Deps<FieldCellViewTriangulator, ISandColoringProvider>;
    TriangulatorBlockCellPainter(std::shared_ptr<FieldCellViewTriangulator> triangulator,
                                 std::shared_ptr<const ISandColoringProvider> skins)
        : triangulator_(std::move(triangulator)), skins_(std::move(skins)) {}
    void CalculateCellBlockColor(Block& block) const override {
        triangulator_->SetCellColoringSet(skins_->CurrentColoringSet());
        triangulator_->CalculateCellBlockColor(block);
    }

private:
    std::shared_ptr<FieldCellViewTriangulator> triangulator_;
    std::shared_ptr<const ISandColoringProvider> skins_;
};

// Starts the block input's LevelStarted subscription with the container's kernel.
class GameInputStart final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<GameInput>;
    explicit GameInputStart(std::shared_ptr<GameInput> input) : input_(std::move(input)) {}
    void Initialize() override { input_->Initialize(); }

private:
    std::shared_ptr<GameInput> input_;
};

}  // namespace Veltro::Granulo
