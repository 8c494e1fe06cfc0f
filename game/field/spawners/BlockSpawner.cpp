/*
 * Builds falling blocks one ahead of need: a finished block waits in nextBlock_ until SpawnNext
 * moves it onto the field and builds its successor. Spawn is the shared recipe, and the derived
 * classes steer it through the virtual form and colour calls. Prepare has to run first, since
 * Spawn dereferences the colouring it stores. In the game spawner a landing on the field triggers
 * SpawnNext, while the shop spawner subscribes to nothing and is driven by its callers.
 */
#include "game/field/spawners/BlockSpawner.h"

#include <stdexcept>
#include <string>

#include "platform/core/Random.h"

namespace Veltro::Granulo {

void RequireColorsFit(int colorsAmount, const IBlockColoring& coloring) {
    // The count includes the wall set, which blocks do not use, so 5 sets leave room for 4
    // colours.
    const int available = coloring.ColorSetCount() - 1;
    if (colorsAmount > available) {
        throw std::invalid_argument("Colors amount " + std::to_string(colorsAmount) +
                                    " is more than the coloring set holds (" + std::to_string(available) + ")");
    }
}

// builder_ reads the fieldSettings_ member because the parameter has been moved from by then. This
// relies on fieldSettings_ being declared before builder_.
BlockSpawner::BlockSpawner(std::shared_ptr<const FieldSettings> fieldSettings, std::shared_ptr<CellPool> cellPool,
                           std::shared_ptr<const IBlockCellPainter> painter)
    : fieldSettings_(std::move(fieldSettings)),
      painter_(std::move(painter)),
      builder_(std::move(cellPool), fieldSettings_->fieldParameters.blockSize, fieldSettings_->fieldParameters.widthX) {}

BlockSpawner::~BlockSpawner() { DisposeNextBlock(); }

void BlockSpawner::Prepare(Field& field, std::shared_ptr<const IBlockColoring> coloring) {
    field_ = &field;
    coloring_ = std::move(coloring);
    DisposeNextBlock();
    nextBlock_ = Spawn();
}

void BlockSpawner::SpawnNext() {
    Field* field = field_.Get();
    if (!field || !nextBlock_) return;
    // With nextBlock_ emptied first, a Prepare called by a handler during SetNewBlock cannot
    // dispose the block being placed.
    std::shared_ptr<Block> block = std::move(nextBlock_);  // no longer waiting
    field->SetNewBlock(std::move(block));
    if (!nextBlock_) nextBlock_ = Spawn();  // a handler may have prepared anew
    NewNextBlock.Raise();
}

BlockFormType BlockSpawner::GetNextBlockType() { return bag_.Next(fieldSettings_->allBlockFormTypes); }

std::shared_ptr<Block> BlockSpawner::Spawn() {
    const BlockFormType form = GetNextBlockType();
    const int colorId = GetColorId(GetColorsAmount());
    return builder_.Falling(form, colorId, *coloring_, painter_.get());
}

void BlockSpawner::DisposeNextBlock() {
    if (nextBlock_) nextBlock_->Dispose();
    nextBlock_.reset();
}

GameBlockSpawner::GameBlockSpawner(std::shared_ptr<const FieldSettings> fieldSettings,
                                   std::shared_ptr<CellPool> cellPool, std::shared_ptr<const IBlockCellPainter> painter,
                                   std::shared_ptr<const ILevelNumberSource> granuloLevelProvider,
                                   std::shared_ptr<const IColorsAmountProvider> colorsAmountProvider)
    : BlockSpawner(std::move(fieldSettings), std::move(cellPool), std::move(painter)),
      granuloLevelProvider_(std::move(granuloLevelProvider)),
      colorsAmountProvider_(std::move(colorsAmountProvider)) {}

void GameBlockSpawner::Prepare(Field& field, std::shared_ptr<const IBlockColoring> coloring) {
    // Checked before anything changes, so a throw leaves the old field, waiting block and landing
    // subscription in force.
    RequireColorsFit(colorsAmountProvider_->ColorsAmount(), *coloring);
    landedSubscription_.Reset();
    BlockSpawner::Prepare(field, std::move(coloring));
    landedSubscription_ = field.BlockLanded.Subscribe([this](Block&) { SpawnNext(); });
}

BlockFormType GameBlockSpawner::GetNextBlockType() {
    const BlockFormType form = BlockSpawner::GetNextBlockType();
    // The bag has already dealt the O when it is replaced, so the swap does not alter what the bag
    // deals next.
    if (form == BlockFormType::O && granuloLevelProvider_->LevelNumber() == 1) return BlockFormType::L;
    return form;
}

int GameBlockSpawner::GetColorsAmount() { return colorsAmountProvider_->ColorsAmount(); }

int GameBlockSpawner::GetColorId(int colorsAmount) { return Engine::Random::Range(0, colorsAmount) + 1; }

ShopBlockSpawner::ShopBlockSpawner(std::shared_ptr<const FieldSettings> fieldSettings,
                                   std::shared_ptr<CellPool> cellPool, std::shared_ptr<const IBlockCellPainter> painter,
                                   std::shared_ptr<const IEquippedSandSkin> sandSkinProvider)
    : BlockSpawner(std::move(fieldSettings), std::move(cellPool), std::move(painter)),
      sandSkinProvider_(std::move(sandSkinProvider)) {}

void ShopBlockSpawner::Prepare(Field& field, std::shared_ptr<const IBlockColoring> coloring) {
    BlockSpawner::Prepare(field, std::move(coloring));
    colorsAmount_ = sandSkinProvider_->EquippedColorSetCount();
}

// Replaces the waiting block without touching the field or raising NewNextBlock, so a caller that
// shows the block must refresh it itself.
void ShopBlockSpawner::Respawn() {
    DisposeNextBlock();
    nextBlock_ = Spawn();
}

void ShopBlockSpawner::ChangeNextBlockXIndex() {
    if (!nextBlock_) return;
    Block& block = *nextBlock_;
    // With a width of 10, a left offset of 1 and a right offset of 2, Range(1, 8) picks a column
    // from 1 to 7.
    block.Index.x = Engine::Random::Range(block.LeftSideOffset,
                                          fieldSettings_->fieldParameters.widthX - block.RightSideOffset);
}

// Takes off the wall set. Before the first count is read this gives -1, which GetColorId turns
// into colour 1.
int ShopBlockSpawner::GetColorsAmount() { return colorsAmount_ - 1; }

// With 3 colours, counter values 0, 1, 2, 3 give ids 1, 2, 3, 1. Prepare does not reset the
// counter, so the cycle runs on across fields.
int ShopBlockSpawner::GetColorId(int colorsAmount) {
    // Without sand sets every block takes the first colour.
    const int colorId = colorsAmount > 0 ? colorsCounter_ % colorsAmount + 1 : 1;
    ++colorsCounter_;
    return colorId;
}

}  // namespace Veltro::Granulo
