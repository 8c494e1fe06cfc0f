/*
 * Small adapters that let the preview, the field view and the spawner read state through narrow
 * interfaces. The two that hold references own nothing, so the spawner and the pause controller
 * must outlive them.
 */
#pragma once
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/update/PauseController.h"
#include "game/field/spawners/SpawnerSources.h"
#include "game/field/view/FieldView.h"
#include "game/field/view/NextBlockViewRenderer.h"

namespace Veltro::Granulo {

// The spawner's waiting block, for the next-block preview.
class NextBlockSource final : public IPreviewBlockSource {
public:
    explicit NextBlockSource(BlockSpawner& spawner) : spawner_(spawner) {}
    // Borrowed from the spawner, and null while no block waits; ask again after NewNextBlock
    // instead of keeping it.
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
