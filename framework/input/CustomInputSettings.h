#pragma once

namespace Orvane::Input {

// Gesture thresholds, read from "Settings/Input".
struct CustomInputSettings {
    static constexpr const char* TypeName = "CustomInputSettings";

    float tapMaxShift = 0.0f;     // pixels: a tap moved less than this from its press
    float dragThreshold = 0.0f;   // pixels from the press point at which a drag starts
    float swipeThreshold = 0.0f;  // pixels at a screen height of 2688
    float maxSwipeTime = 0.0f;    // seconds: the longest drag that still swipes
    float swipeAngle = 0.0f;      // degrees: half-width of each axis cone

    template <class V>
    void Visit(V& v) {
        v("tapMaxShift", tapMaxShift);
        v("dragThreshold", dragThreshold);
        v("swipeThreshold", swipeThreshold);
        v("maxSwipeTime", maxSwipeTime);
        v("swipeAngle", swipeAngle);
    }
};

}  // namespace Orvane::Input
