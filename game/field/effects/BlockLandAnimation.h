#pragma once
#include <memory>

#include "game/field/model/Field.h"
#include "game/field/update/FieldUpdater.h"
#include "platform/engine/Component.h"
#include "platform/tweens/Tween.h"
#include "tools/animation/TweenSettings.h"

namespace Veltro::Granulo {

struct BlockLandAnimationSettings {
    Tools::TweenSettings<int> tweenDownSettings;        // value: depth in reference pixels
    Tools::TweenSettings<void> tweenUpSettings;
    Tools::TweenSettings<int> tweenDownStrongSettings;  // after a swipe drop
    Tools::TweenSettings<void> tweenUpStrongSettings;

    template <class V>
    void Visit(V& v) {
        v("tweenDownSettings", tweenDownSettings);
        v("tweenUpSettings", tweenUpSettings);
        v("tweenDownStrongSettings", tweenDownStrongSettings);
        v("tweenUpStrongSettings", tweenUpStrongSettings);
    }

    // The game's landing bounce: a short dip on a plain landing, a deeper one after a swipe drop.
    static BlockLandAnimationSettings Default();
};

// Bounces its object down and back whenever a block lands, harder when the
// block was swipe-dropped. Listens to the field of the running level only.
// The weak and the strong bounce are made once for a rest height and played
// again for each landing.
class BlockLandAnimation final : public Engine::Component {
public:
    BlockLandAnimation(std::shared_ptr<const FieldProvider> fieldProvider, const FieldUpdater& fieldUpdater,
                       BlockLandAnimationSettings settings);

    // After the level's field is made: listens to it; the rest height is the object's y now.
    void OnLevelStarted();
    void OnLevelEnding();

    void PlayStrong();
    void PlayWeak();
    void Play(const Tools::TweenSettings<int>& down, const Tools::TweenSettings<void>& up);

    // Whether the last landed block was swipe-dropped, fixed when it landed.
    bool LandedDuringSwipe() const { return landedDuringSwipe_; }
    const Engine::Tween& tween() const { return tween_; }

protected:
    void OnDestroy() override;

private:
    // A bounce kept for the landings: its sequence and what it was made for.
    struct Kept {
        Engine::Sequence sequence;
        float height = 0.0f;
        float scale = 0.0f;
    };

    void OnBlockMoved();
    void OnBlockLanded(Block& block);
    Engine::Sequence Make(const Tools::TweenSettings<int>& down, const Tools::TweenSettings<void>& up, float scale);
    void Keep(Kept& kept, const Tools::TweenSettings<int>& down, const Tools::TweenSettings<void>& up);
    // The kept bounce for these settings, or null for others.
    Kept* KeptFor(const Tools::TweenSettings<int>& down, const Tools::TweenSettings<void>& up);

    std::shared_ptr<const FieldProvider> fieldProvider_;
    const FieldUpdater& fieldUpdater_;
    BlockLandAnimationSettings settings_;
    Engine::EventSubscription landed_;
    Engine::EventSubscription moved_;
    std::weak_ptr<const Field> field_;
    std::weak_ptr<Block> swipedBlock_;
    bool landedDuringSwipe_ = false;
    float startHeight_ = 0.0f;
    Engine::Tween tween_;
    Kept weak_;
    Kept strong_;
};

}  // namespace Veltro::Granulo
