#include "game/modes/shared/GranuloFeedbacks.h"

namespace Veltro::Modes {

GranuloFeedbacks::GranuloFeedbacks(
    std::shared_ptr<ProtoFeedbacks> protoFeedbacks, std::shared_ptr<Granulo::FieldProvider> fieldProvider,
    std::shared_ptr<Orvane::Utils::IProvider<Granulo::BlockLandAnimation>> blockLandAnimationProvider)
    : protoFeedbacks_(std::move(protoFeedbacks)), fieldProvider_(std::move(fieldProvider)),
      blockLandAnimationProvider_(std::move(blockLandAnimationProvider)) {}

void GranuloFeedbacks::Prepare() {
    OnLevelEnding();
    const std::shared_ptr<Granulo::Field>& field = fieldProvider_->Field;
    if (!field) return;
    lineCompleted_ = field->LineWasCompleted.Subscribe([this](int, int) { protoFeedbacks_->PlayClearLine(); });
    blockLanded_ = field->BlockLanded.Subscribe([this](Granulo::Block&) { OnBlockLanded(); });
}

void GranuloFeedbacks::OnLevelEnding() {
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
