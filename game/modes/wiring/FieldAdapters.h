#pragma once
#include <memory>

#include "game/field/input/GameInput.h"
#include "game/field/spawners/SpawnerSources.h"
#include "game/field/view/FieldCellViewTriangulator.h"
#include "platform/di/Container.h"
#include "platform/di/Kernel.h"

namespace Veltro::Granulo {

// New blocks take their cell colours from the shared cell triangulator.
class TriangulatorBlockCellPainter final : public IBlockCellPainter {
public:
    using Inject = Engine::Di::Deps<FieldCellViewTriangulator>;
    explicit TriangulatorBlockCellPainter(std::shared_ptr<const FieldCellViewTriangulator> triangulator)
        : triangulator_(std::move(triangulator)) {}
    void CalculateCellBlockColor(Block& block) const override { triangulator_->CalculateCellBlockColor(block); }

private:
    std::shared_ptr<const FieldCellViewTriangulator> triangulator_;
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
