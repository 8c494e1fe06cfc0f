/*
 * Keeps two finished blocks ready, a next and a switch block, and lets them trade places.
 * SpawnNext places the next block and lands it within the same call, so no block falls step by
 * step here. Prepare must run first, because Spawn dereferences the colouring it stores.
 */
#include "game/field/spawners/GammaBlockSpawner.h"

#include <utility>

#include "game/field/spawners/BlockSpawner.h"
#include "platform/core/Random.h"

namespace Veltro::Granulo {

GammaBlockSpawner::GammaBlockSpawner(std::shared_ptr<const FieldSettings> fieldSettings,
                                     std::shared_ptr<CellPool> cellPool,
                                     std::shared_ptr<const IBlockCellPainter> painter,
                                     std::shared_ptr<const IColorsAmountProvider> colorsAmountProvider)
    : fieldSettings_(std::move(fieldSettings)),
      painter_(std::move(painter)),
      colorsAmountProvider_(std::move(colorsAmountProvider)),
      builder_(std::move(cellPool), fieldSettings_->fieldParameters.blockSize, fieldSettings_->fieldParameters.widthX) {}

GammaBlockSpawner::~GammaBlockSpawner() { DisposeBlocks(); }

void GammaBlockSpawner::Prepare(Field& field, std::shared_ptr<const IBlockColoring> coloring) {
    // Checked before anything changes, so a throw leaves the old field and both blocks in place.
    RequireColorsFit(colorsAmountProvider_->ColorsAmount(), *coloring);
    field_ = &field;
    coloring_ = std::move(coloring);
    DisposeBlocks();
    nextBlock_ = Spawn();
    switchBlock_ = Spawn();
}

void GammaBlockSpawner::SpawnNext(Engine::Vector2Int /*position*/) {
    Field* field = field_.Get();
    if (!field || !nextBlock_) return;
    // Handlers run by the field calls below may destroy the field, so this token is held to ask
    // whether the raw pointer may still be used.
    const auto life = field->Life();
    // With A next and B as switch, A is placed, B becomes next and a new C the switch block. Both
    // slots are refilled before the field is touched, so handlers see the finished pair and a
    // Prepare from one cannot dispose A.
    std::shared_ptr<Block> placed = std::exchange(nextBlock_, std::move(switchBlock_));
    switchBlock_ = Spawn();
    field->SetNewBlock(placed);
    if (life->alive) field->LandBlockImmediately();
    if (life->alive) field->RemoveLastBlock();
    NewNextBlock.Raise();
}

void GammaBlockSpawner::Switch() {
    std::swap(nextBlock_, switchBlock_);
    NewNextBlock.Raise();
}

BlockFormType GammaBlockSpawner::GetNextBlockType() { return bag_.Next(fieldSettings_->allBlockFormTypes); }

std::shared_ptr<Block> GammaBlockSpawner::Spawn() {
    const BlockFormType form = GetNextBlockType();
    // The count is read anew for each block; with 4 colours the ids run from 1 to 4, leaving out
    // 0, the wall set.
    const int colorId = Engine::Random::Range(0, colorsAmountProvider_->ColorsAmount()) + 1;
    return builder_.Designed(form, colorId, *coloring_, painter_.get());
}

void GammaBlockSpawner::DisposeBlocks() {
    if (nextBlock_) nextBlock_->Dispose();
    if (switchBlock_) switchBlock_->Dispose();
    nextBlock_.reset();
    switchBlock_.reset();
}

}  // namespace Veltro::Granulo
