#pragma once
#include "platform/core/Math.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The screen as the game sees it: size in pixels, the safe area (bottom-left origin) and the
// orientation. Set by the App when the window is made or resized, and by tests.
class Screen {
public:
    static int width();
    static int height();
    static ScreenOrientation orientation();
    // The part of the screen not covered by notches or rounded corners, bottom-left origin.
    static Rect safeArea();

    // Resizing keeps a simulated notch (same fractions of the new height).
    static void SetSize(int width, int height);
    static void SetOrientation(ScreenOrientation orientation);
    // Simulates a notch: these fractions of the height are cut off at the top and the bottom.
    static void SimulateNotch(float topFraction, float bottomFraction);
    // An explicit safe area; it stays as given when the screen is resized.
    static void SetSafeArea(Rect area);
    // The whole screen is safe again.
    static void ClearSafeArea();
    // Back to a fresh start: 1242 x 2688 portrait, no notch (tests).
    static void Reset();
};

}  // namespace Engine
