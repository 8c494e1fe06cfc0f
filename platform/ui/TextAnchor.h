#pragma once

namespace Engine::Ui {

// Where content sits inside a rect (text alignment, layout child alignment).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 from the left and from the top.
inline float AnchorX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float AnchorFromTop(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace Engine::Ui
