/*
 * Decides at the end of each drag whether it was a swipe. The drag start stamps the clock; the end
 * checks time, then length, then direction, and OnSwipe is raised only if all three pass.
 */
#include "framework/input/SwipeProcessor.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/screen/Screen.h"

namespace Orvane::Input {
namespace {
constexpr float ReferenceHeight = 2688.0f;
}

SwipeProcessor::SwipeProcessor(const CustomInputSettings& settings, DragProcessor& drags)
    : settings_(settings),
      swipeAngle_(std::cos(settings.swipeAngle * 0.017453292f)),
      scaleFactor_(static_cast<float>(Engine::Screen::height()) / ReferenceHeight) {
    started_ = drags.OnDragStart.Subscribe([this](const Drag&) { DragStarted(); });
    ended_ = drags.OnDragEnd.Subscribe([this](const Drag& d) { DragEnded(d); });
}

bool SwipeProcessor::IsInTimeThreshold() const {
    return Engine::Time::time() - startSwipeTime_ <= static_cast<double>(settings_.maxSwipeTime);
}

void SwipeProcessor::DragStarted() { startSwipeTime_ = Engine::Time::time(); }

void SwipeProcessor::DragEnded(const Drag& drag) {
    if (!IsInTimeThreshold()) return;
    const Engine::Vector2 overall = drag.CurrentPosition - drag.StartPosition;
    const float length2 = overall.x * overall.x + overall.y * overall.y;
    // swipeThreshold applies as it stands at a height of 2688. At 1344 the scale is 0.5, so a
    // threshold of 100 becomes 50 pixels.
    const float minimum = settings_.swipeThreshold * scaleFactor_;
    if (length2 < minimum * minimum) return;
    const float length = std::sqrt(length2);
    // With a threshold of 0 the length can be 0 too; the zero vector avoids that division.
    const Engine::Vector2 v = length > 1e-5f ? overall / length : Engine::Vector2{};
    int bits = 0;
    // The axes are tested separately, so a diagonal can set two bits. At 60 degrees the limit is
    // 0.5 and (0.71, 0.71) gives Right | Up = 18; at 30 degrees it is 0.87 and the same drag gives
    // none.
    if (v.x >= swipeAngle_) bits |= static_cast<int>(SwipeDirection::Right);
    else if (v.x <= -swipeAngle_) bits |= static_cast<int>(SwipeDirection::Left);
    if (v.y >= swipeAngle_) bits |= static_cast<int>(SwipeDirection::Up);
    else if (v.y <= -swipeAngle_) bits |= static_cast<int>(SwipeDirection::Down);
    if (bits == 0) return;
    OnSwipe.Raise(Swipe(static_cast<SwipeDirection>(bits)));
}

}  // namespace Orvane::Input
