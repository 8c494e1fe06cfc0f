#include "game/field/effects/BlockLandAnimation.h"

#include <utility>

#include "platform/engine/Transform.h"
#include "platform/screen/Screen.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/Canvas.h"

namespace Veltro::Granulo {

BlockLandAnimation::BlockLandAnimation(std::shared_ptr<const FieldProvider> fieldProvider,
                                       const FieldUpdater& fieldUpdater, BlockLandAnimationSettings settings)
    : fieldProvider_(std::move(fieldProvider)), fieldUpdater_(fieldUpdater), settings_(settings) {}

void BlockLandAnimation::OnLevelStarted() {
    OnLevelEnding();
    startHeight_ = transform().position().y;
    const std::shared_ptr<Field>& field = fieldProvider_->Field;
    if (!field) return;
    field_ = field;
    landed_ = field->BlockLanded.Subscribe([this](Block& block) { OnBlockLanded(block); });
    moved_ = field->BlockMovedOneStepDown.Subscribe([this] { OnBlockMoved(); });
}

void BlockLandAnimation::OnLevelEnding() {
    landed_.Reset();
    moved_.Reset();
    field_.reset();
    swipedBlock_.reset();
}

void BlockLandAnimation::OnDestroy() {
    OnLevelEnding();
    tween_.Kill();
}

// A swipe drop moves the block with the flag set; remember which block it was,
// so a flag cleared before the landing is heard still counts.
void BlockLandAnimation::OnBlockMoved() {
    if (!fieldUpdater_.IsBlockSwipe) return;
    if (const auto field = field_.lock()) swipedBlock_ = field->BlockHandle();
}

void BlockLandAnimation::OnBlockLanded(Block& block) {
    const auto swiped = swipedBlock_.lock();
    landedDuringSwipe_ = fieldUpdater_.IsBlockSwipe || swiped.get() == &block;
    swipedBlock_.reset();
    if (landedDuringSwipe_) {
        PlayStrong();
    } else {
        PlayWeak();
    }
}

void BlockLandAnimation::PlayStrong() { Play(settings_.tweenDownStrongSettings, settings_.tweenUpStrongSettings); }
void BlockLandAnimation::PlayWeak() { Play(settings_.tweenDownSettings, settings_.tweenUpSettings); }

void BlockLandAnimation::Play(const Tools::TweenSettings<int>& down, const Tools::TweenSettings<void>& up) {
    tween_.Kill();
    Engine::Transform& t = transform();
    const auto getY = [&t] { return t.position().y; };
    const auto setY = [&t](float y) {
        Engine::Vector3 p = t.position();
        p.y = y;
        t.SetPosition(p);
    };
    const float scaleFactor = static_cast<float>(Engine::Screen::height()) / Engine::Ui::Canvas::ReferenceHeight;
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence.Append(Engine::Tween::To(getY, setY, startHeight_ + scaleFactor * static_cast<float>(down.value), down.duration)
                        .SetEase(down.ease));
    sequence.Append(Engine::Tween::To(getY, setY, startHeight_, up.duration).SetEase(up.ease));
    sequence.SetTarget(*this);
    tween_ = sequence;
}

}  // namespace Veltro::Granulo
