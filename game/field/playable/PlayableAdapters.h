#pragma once
#include <optional>

#include "game/field/spawners/BlockSpawner.h"
#include "game/field/spawners/SpawnerSources.h"
#include "game/field/update/PauseController.h"
#include "game/field/view/CellColoringSet.h"
#include "game/field/view/FieldView.h"
#include "game/field/view/FieldViewRenderer.h"
#include "game/field/view/NextBlockViewRenderer.h"

namespace Veltro::Granulo {

// What the spawners read of a sand colouring set.
class ColoringSetBlockColoring final : public IBlockColoring {
public:
    explicit ColoringSetBlockColoring(const CellColoringSet& set) : set_(set) {}
    int ColorSetCount() const override;
    int ShadeCount(int colorId) const override;
    std::optional<int> DesignShade(BlockFormType form, int row, int column) const override;

private:
    const CellColoringSet& set_;
};

// New blocks take their colours from the field painter.
class FieldPainterBlockCellPainter final : public IBlockCellPainter {
public:
    explicit FieldPainterBlockCellPainter(FieldViewRenderer& renderer) : renderer_(renderer) {}
    void CalculateCellBlockColor(Block& block) const override;

private:
    FieldViewRenderer& renderer_;
};

// The spawner's waiting block, for the next-block preview.
class NextBlockSource final : public IPreviewBlockSource {
public:
    explicit NextBlockSource(BlockSpawner& spawner) : spawner_(spawner) {}
    const Block* PreviewBlock() const override { return spawner_.NextBlock().get(); }
    Tools::Event<>& NewNextBlock() override { return spawner_.NewNextBlock; }

private:
    BlockSpawner& spawner_;
};

class PauseLocks final : public IPauseState {
public:
    explicit PauseLocks(const PauseController& pause) : pause_(pause) {}
    bool HasAnyLock() const override { return pause_.IsPaused(); }

private:
    const PauseController& pause_;
};

struct FixedLevelNumber final : ILevelNumberSource {
    int LevelNumber() const override { return 1; }
};

}  // namespace Veltro::Granulo
