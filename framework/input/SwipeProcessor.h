#pragma once
#include "framework/input/CustomInputSettings.h"
#include "framework/input/DragProcessor.h"
#include "framework/input/IInputProvider.h"
#include "framework/input/Swipe.h"
#include "platform/core/Event.h"

namespace Orvane::Input {

// Tells a swipe at the end of a short, long enough drag. Reads the game clock;
// the screen height scale and the cone cosine are fixed at construction.
class SwipeProcessor final : public ISwipeTimer {
public:
    SwipeProcessor(const CustomInputSettings& settings, DragProcessor& drags);
    SwipeProcessor(const SwipeProcessor&) = delete;
    SwipeProcessor& operator=(const SwipeProcessor&) = delete;

    Engine::Event<const Swipe&> OnSwipe;

    bool IsInTimeThreshold() const override;
    float ScaleFactor() const { return scaleFactor_; }

private:
    void DragStarted();
    void DragEnded(const Drag& drag);

    CustomInputSettings settings_;
    float swipeAngle_;  // the cosine of the cone's half-width
    double startSwipeTime_ = 0.0;
    float scaleFactor_;
    Engine::EventSubscription started_, ended_;
};

}  // namespace Orvane::Input
