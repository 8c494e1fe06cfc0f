/*
 * Turns the events of one level's field into landing and clearing feedback. Prepare subscribes to
 * the provider's current field, and OnLevelEnding drops both subscriptions, so the pair must run
 * once for each level. A running count of cleared cells tells whether the last clear has already
 * sounded.
 */
#include "game/modes/shared/GranuloFeedbacks.h"

namespace Veltro::Modes {

GranuloFeedbacks::GranuloFeedbacks(
    std::shared_ptr<ProtoFeedbacks> protoFeedbacks, std::shared_ptr<Granulo::FieldProvider> fieldProvider,
    std::shared_ptr<Orvane::Utils::IProvider<Granulo::BlockLandAnimation>> blockLandAnimationProvider)
    : protoFeedbacks_(std::move(protoFeedbacks)), fieldProvider_(std::move(fieldProvider)),
      blockLandAnimationProvider_(std::move(blockLandAnimationProvider)) {}

void GranuloFeedbacks::Prepare() {
    // Dropped before the null check, so with no field the previous level's events are no longer
    // heard either.
    lineCompleted_.Reset();
    blockLanded_.Reset();
    const std::shared_ptr<Granulo::Field>& field = fieldProvider_->Field;
    field_ = field;
    if (!field) return;
    heardCompletedCells_ = field->CompletedCellCount();
    // A plain pointer, since a shared one held by the field's own event would keep the field
    // alive.
    Granulo::Field* heard = field.get();
    lineCompleted_ = field->LineWasCompleted.Subscribe([this, heard](int, int) {
        heardCompletedCells_ = heard->CompletedCellCount();
        protoFeedbacks_->PlayClearLine();
    });
    blockLanded_ = field->BlockLanded.Subscribe([this](Granulo::Block&) { OnBlockLanded(); });
}

void GranuloFeedbacks::OnLevelEnding() {
    if (lineCompleted_) {
        const std::shared_ptr<Granulo::Field> field = field_.lock();
        // If 20 cells were heard and the field now counts 30 while still raising, this handler's
        // turn has not come and the clear sounds here. Had it run, both counts would be 30.
        if (field && field->LineWasCompleted.IsRaising() && field->CompletedCellCount() != heardCompletedCells_) {
            heardCompletedCells_ = field->CompletedCellCount();
            protoFeedbacks_->PlayLastClearLine();
        }
    }
    lineCompleted_.Reset();
    blockLanded_.Reset();
}

// The landing animation heard the landing first and knows whether it was a swipe drop.
void GranuloFeedbacks::OnBlockLanded() {
    const Granulo::BlockLandAnimation* animation = blockLandAnimationProvider_->Instance();
    if (animation && animation->LandedDuringSwipe()) {
        protoFeedbacks_->PlayLandWithSwipe();
    } else {
        protoFeedbacks_->PlayLand();
    }
}

}  // namespace Veltro::Modes
