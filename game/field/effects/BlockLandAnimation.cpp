/*
 * Plays a dip-and-return of the object's y when the field reports a landing. Level start records
 * the rest height, prepares two paused sequences and subscribes; the landing handler then picks
 * one, and Play rewinds it. tween_ refers to the bounce played last, which is either one of the
 * two kept sequences or a one-off, and that decides whether it may be killed. Bounces aim at
 * startHeight_, so OnLevelStarted has to come before the first one.
 */
#include "game/field/effects/BlockLandAnimation.h"

#include <utility>

#include "platform/engine/Transform.h"
#include "platform/screen/Screen.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/Canvas.h"

namespace Veltro::Granulo {

BlockLandAnimationSettings BlockLandAnimationSettings::Default() {
    BlockLandAnimationSettings s;
    s.tweenDownSettings = {{0.08f, Engine::EaseType::OutQuad}, -14};
    s.tweenUpSettings = {0.22f, Engine::EaseType::OutBack};
    s.tweenDownStrongSettings = {{0.07f, Engine::EaseType::OutQuad}, -44};
    s.tweenUpStrongSettings = {0.3f, Engine::EaseType::OutBack};
    return s;
}

BlockLandAnimation::BlockLandAnimation(std::shared_ptr<const FieldProvider> fieldProvider,
                                       const FieldUpdater& fieldUpdater, BlockLandAnimationSettings settings)
    : fieldProvider_(std::move(fieldProvider)), fieldUpdater_(fieldUpdater), settings_(settings) {}

void BlockLandAnimation::OnLevelStarted() {
    // Clearing first matters when there is no field: the early return below then leaves no
    // subscription to the previous level.
    OnLevelEnding();
    // Must be set before the Keep calls, which compare against it and build their targets from it.
    startHeight_ = transform().position().y;
    Keep(weak_, settings_.tweenDownSettings, settings_.tweenUpSettings);
    Keep(strong_, settings_.tweenDownStrongSettings, settings_.tweenUpStrongSettings);
    const std::shared_ptr<Field>& field = fieldProvider_->Field;
    if (!field) return;
    field_ = field;
    landed_ = field->BlockLanded.Subscribe([this](Block& block) { OnBlockLanded(block); });
    moved_ = field->BlockMovedOneStepDown.Subscribe([this] { OnBlockMoved(); });
}

void BlockLandAnimation::OnLevelEnding() {
    // Only listening stops here. The sequences stay alive, so a bounce in progress can finish and
    // the kept ones can serve the next level.
    landed_.Reset();
    moved_.Reset();
    field_.reset();
    swipedBlock_.reset();
}

void BlockLandAnimation::OnDestroy() {
    OnLevelEnding();
    // Needed besides the two kept kills, because tween_ may be a one-off from Play. The tween
    // callbacks hold a reference to this object's transform and must not outlive it.
    tween_.Kill();
    weak_.sequence.Kill();
    strong_.sequence.Kill();
}

// A swipe drop moves the block with the flag set; remember which block it was,
// so a flag cleared before the landing is heard still counts.
void BlockLandAnimation::OnBlockMoved() {
    if (!fieldUpdater_.IsBlockSwipe) return;
    if (const auto field = field_.lock()) swipedBlock_ = field->BlockHandle();
}

void BlockLandAnimation::OnBlockLanded(Block& block) {
    const auto swiped = swipedBlock_.lock();
    // An expired or unset handle locks to null, which never equals the address of a real block, so
    // only the remembered block matches.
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

BlockLandAnimation::Kept* BlockLandAnimation::KeptFor(const Tools::TweenSettings<int>& down,
                                                      const Tools::TweenSettings<void>& up) {
    // Matches by address, not by value: equal settings stored elsewhere, or a weak dip paired with
    // a strong return, give null and so a one-off bounce.
    if (&down == &settings_.tweenDownSettings && &up == &settings_.tweenUpSettings) return &weak_;
    if (&down == &settings_.tweenDownStrongSettings && &up == &settings_.tweenUpStrongSettings) return &strong_;
    return nullptr;
}

Engine::Sequence BlockLandAnimation::Make(const Tools::TweenSettings<int>& down, const Tools::TweenSettings<void>& up,
                                          float scale) {
    Engine::Transform& t = transform();
    const auto getY = [&t] { return t.position().y; };
    // Reads the position again on each write, so x and z changes made by others during the bounce
    // survive.
    const auto setY = [&t](float y) {
        Engine::Vector3 p = t.position();
        p.y = y;
        t.SetPosition(p);
    };
    Engine::Sequence sequence = Engine::Sequence::Create();
    // Depth follows the screen: at twice the reference height scale is 2, so a value of -14 dips
    // 28 below the rest height.
    sequence.Append(Engine::Tween::To(getY, setY, startHeight_ + scale * static_cast<float>(down.value), down.duration)
                        .SetEase(down.ease));
    sequence.Append(Engine::Tween::To(getY, setY, startHeight_, up.duration).SetEase(up.ease));
    sequence.SetTarget(*this);
    return sequence;
}

// Makes the kept bounce again when the rest height or the screen changed.
void BlockLandAnimation::Keep(Kept& kept, const Tools::TweenSettings<int>& down, const Tools::TweenSettings<void>& up) {
    const float scale = static_cast<float>(Engine::Screen::height()) / Engine::Ui::Canvas::ReferenceHeight;
    if (kept.sequence.IsActive() && kept.height == startHeight_ && kept.scale == scale) return;
    // Has to be compared before the kept sequence is replaced, or tween_ could go on referring to
    // the killed one.
    const bool running = tween_ == kept.sequence;
    kept.sequence.Kill();
    kept.sequence = Make(down, up, scale);
    // Without auto-kill off, the sequence would be gone after its first run and Restart would have
    // nothing to replay; the pause keeps it from bouncing before a landing.
    kept.sequence.SetAutoKill(false).Pause();
    kept.height = startHeight_;
    kept.scale = scale;
    if (running) tween_ = {};
}

// The running bounce stops where it is; the new one starts from there next frame.
void BlockLandAnimation::Play(const Tools::TweenSettings<int>& down, const Tools::TweenSettings<void>& up) {
    // A kept sequence is only paused, since killing it would force Keep to build it again; a
    // one-off has no further use.
    if (tween_ == weak_.sequence || tween_ == strong_.sequence) {
        tween_.Pause();
    } else {
        tween_.Kill();
    }
    Kept* kept = KeptFor(down, up);
    if (!kept) {
        tween_ = Make(down, up, static_cast<float>(Engine::Screen::height()) / Engine::Ui::Canvas::ReferenceHeight);
        return;
    }
    // Checked at each play because the screen height may have changed since the level started.
    // Keep may clear tween_, so it is assigned afterwards.
    Keep(*kept, down, up);
    kept->sequence.Restart();
    tween_ = kept->sequence;
}

}  // namespace Veltro::Granulo
