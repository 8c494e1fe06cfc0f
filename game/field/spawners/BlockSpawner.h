#pragma once
#include <memory>

#include "game/field/model/Field.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/spawners/BlockBag.h"
#include "game/field/spawners/BlockBuilder.h"
#include "game/field/spawners/IColorsAmountProvider.h"
#include "game/field/spawners/SpawnerSources.h"
#include "platform/core/Object.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// Base of the falling-block spawners: a form bag, one colour per block and a
// waiting next block.
class BlockSpawner {
public:
    BlockSpawner(std::shared_ptr<const FieldSettings> fieldSettings, std::shared_ptr<CellPool> cellPool,
                 std::shared_ptr<const IBlockCellPainter> painter);
    virtual ~BlockSpawner();
    BlockSpawner(const BlockSpawner&) = delete;
    BlockSpawner& operator=(const BlockSpawner&) = delete;

    // Keeps the field and the colouring, replaces the waiting block (no event).
    virtual void Prepare(Field& field, std::shared_ptr<const IBlockColoring> coloring);
    // Puts the waiting block on the field and makes the next one.
    void SpawnNext();

    const std::shared_ptr<Block>& NextBlock() const { return nextBlock_; }
    const BlockBag& Bag() const { return bag_; }
    Tools::Event<> NewNextBlock;

protected:
    virtual BlockFormType GetNextBlockType();
    virtual int GetColorsAmount() = 0;
    virtual int GetColorId(int colorsAmount) = 0;

    std::shared_ptr<Block> Spawn();
    void DisposeNextBlock();

    std::shared_ptr<const FieldSettings> fieldSettings_;
    std::shared_ptr<const IBlockCellPainter> painter_;
    std::shared_ptr<const IBlockColoring> coloring_;
    Engine::ObjectRef<Field> field_;
    std::shared_ptr<Block> nextBlock_;

private:
    BlockBuilder builder_;
    BlockBag bag_;
};

// Alpha and Beta: the next block goes on the field whenever one lands.
class GameBlockSpawner final : public BlockSpawner {
public:
    GameBlockSpawner(std::shared_ptr<const FieldSettings> fieldSettings, std::shared_ptr<CellPool> cellPool,
                     std::shared_ptr<const IBlockCellPainter> painter,
                     std::shared_ptr<const ILevelNumberSource> granuloLevelProvider,
                     std::shared_ptr<const IColorsAmountProvider> colorsAmountProvider);

    // Throws std::invalid_argument when the colour count exceeds the colouring's sand sets.
    void Prepare(Field& field, std::shared_ptr<const IBlockColoring> coloring) override;

protected:
    BlockFormType GetNextBlockType() override;
    int GetColorsAmount() override;
    int GetColorId(int colorsAmount) override;

private:
    std::shared_ptr<const ILevelNumberSource> granuloLevelProvider_;
    std::shared_ptr<const IColorsAmountProvider> colorsAmountProvider_;
    Tools::Event<Block&>::Subscription landedSubscription_;
};

// The shop's live preview: colours cycle over the equipped skin's sand sets.
class ShopBlockSpawner final : public BlockSpawner {
public:
    ShopBlockSpawner(std::shared_ptr<const FieldSettings> fieldSettings, std::shared_ptr<CellPool> cellPool,
                     std::shared_ptr<const IBlockCellPainter> painter,
                     std::shared_ptr<const IEquippedSandSkin> sandSkinProvider);

    void Prepare(Field& field, std::shared_ptr<const IBlockColoring> coloring) override;
    void Respawn();
    // A random column that keeps the waiting block inside the field.
    void ChangeNextBlockXIndex();

protected:
    int GetColorsAmount() override;
    int GetColorId(int colorsAmount) override;

private:
    std::shared_ptr<const IEquippedSandSkin> sandSkinProvider_;
    int colorsAmount_ = 0;
    int colorsCounter_ = 0;
};

// Colour count check shared by the spawners.
void RequireColorsFit(int colorsAmount, const IBlockColoring& coloring);

}  // namespace Veltro::Granulo
