#pragma once

namespace Veltro::Tools::Constants {

// The UI scale against the 2688-pixel reference height. Read again whenever the screen
// height has changed since the last read, so a resize or rotation is picked up.
class UiConstants {
public:
    static constexpr float ReferenceHeight = 2688.0f;

    // Screen height / 2688.
    static float ScaleFactor();
    // 2688 / screen height.
    static float SizeMultiplier();
    // Recomputes from the current screen (run once when the game loads).
    static void Initialize();
};

}  // namespace Veltro::Tools::Constants
