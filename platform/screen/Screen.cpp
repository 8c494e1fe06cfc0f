/*
 * Keeps the screen's size, orientation and safe-area mode in one state shared by the whole
 * process. The safe area is worked out anew on each query, so a resize shows up in it at once
 * unless an explicit area is set. The calls that choose the area replace one another, and the last
 * one decides the mode.
 */
#include "platform/screen/Screen.h"

namespace Engine {
namespace {

enum class SafeMode { Whole, Notch, Explicit };

struct ScreenState {
    int width = 1242;
    int height = 2688;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    SafeMode mode = SafeMode::Whole;
    float notchTop = 0.0f;
    float notchBottom = 0.0f;
    Rect explicitArea;
};

ScreenState state;

}  // namespace

int Screen::width() { return state.width; }
int Screen::height() { return state.height; }
ScreenOrientation Screen::orientation() { return state.orientation; }

Rect Screen::safeArea() {
    const float w = static_cast<float>(state.width);
    const float h = static_cast<float>(state.height);
    switch (state.mode) {
        case SafeMode::Whole: return {0.0f, 0.0f, w, h};
        case SafeMode::Explicit: return state.explicitArea;
        case SafeMode::Notch: {
            // Insets are rounded to whole pixels: on a height of 2688, 0.05 at the top gives 134
            // and 0.03 at the bottom 81, leaving 2473. Fractions that add up to more than 1 give
            // height 0, not a negative one.
            const float bottom = std::round(h * state.notchBottom);
            const float top = std::round(h * state.notchTop);
            return {0.0f, bottom, w, std::max(0.0f, h - bottom - top)};
        }
    }
    return {0.0f, 0.0f, w, h};
}

void Screen::SetSize(int width, int height) {
    state.width = std::max(0, width);
    state.height = std::max(0, height);
}

void Screen::SetOrientation(ScreenOrientation orientation) { state.orientation = orientation; }

void Screen::SimulateNotch(float topFraction, float bottomFraction) {
    state.mode = SafeMode::Notch;
    state.notchTop = Mathf::Clamp01(topFraction);
    state.notchBottom = Mathf::Clamp01(bottomFraction);
}

void Screen::SetSafeArea(Rect area) {
    state.mode = SafeMode::Explicit;
    state.explicitArea = area;
}

void Screen::ClearSafeArea() { state.mode = SafeMode::Whole; }

void Screen::Reset() { state = ScreenState{}; }

}  // namespace Engine
