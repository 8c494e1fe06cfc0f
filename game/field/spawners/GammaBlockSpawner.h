#pragma once
#include <memory>

#include "game/field/model/Field.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/spawners/BlockBag.h"
#include "game/field/spawners/BlockBuilder.h"
#include "game/field/spawners/IColorsAmountProvider.h"
#include "game/field/spawners/SpawnerSources.h"
#include "platform/core/Object.h"
#include "platform/core/Math.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// The shaped-field mode's spawner: a next and a switch block, shaded by the
// colouring's designs, that the player drags onto the field.
class GammaBlockSpawner {
public:
    GammaBlockSpawner(std::shared_ptr<const FieldSettings> fieldSettings, std::shared_ptr<CellPool> cellPool,
                      std::shared_ptr<const IBlockCellPainter> painter,
                      std::shared_ptr<const IColorsAmountProvider> colorsAmountProvider);
    virtual ~GammaBlockSpawner();
    GammaBlockSpawner(const GammaBlockSpawner&) = delete;
    GammaBlockSpawner& operator=(const GammaBlockSpawner&) = delete;

    // Replaces the next and switch blocks (no event). Throws std::invalid_argument
    // when the colour count exceeds the colouring's sand sets.
    virtual void Prepare(Field& field, std::shared_ptr<const IBlockColoring> coloring);
    // Lands the next block where the caller has put its Index; the switch block
    // becomes the next one.
    void SpawnNext(Engine::Vector2Int position);
    void Switch();

    const std::shared_ptr<Block>& NextBlock() const { return nextBlock_; }
    const std::shared_ptr<Block>& SwitchBlock() const { return switchBlock_; }
    Tools::Event<> NewNextBlock;

protected:
    virtual BlockFormType GetNextBlockType();

private:
    std::shared_ptr<Block> Spawn();
    void DisposeBlocks();

    std::shared_ptr<const FieldSettings> fieldSettings_;
    std::shared_ptr<const IBlockCellPainter> painter_;
    std::shared_ptr<const IColorsAmountProvider> colorsAmountProvider_;
    std::shared_ptr<const IBlockColoring> coloring_;
    Engine::ObjectRef<Field> field_;
    std::shared_ptr<Block> switchBlock_;
    std::shared_ptr<Block> nextBlock_;
    BlockBuilder builder_;
    BlockBag bag_;
};

}  // namespace Veltro::Granulo
