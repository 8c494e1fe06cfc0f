#pragma once
#include "platform/core/Math.h"
#include "platform/render/Image.h"

#include <string_view>

namespace Engine {

// 9-slice borders in pixels, in the order left, bottom, right, top.
struct SpriteBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    bool operator==(const SpriteBorder&) const = default;
};

enum class Icon {
    Coin, Ad, Heart, Gear, Home, Play, Restart, Lock, Star, Check, Close, Plus,
    SoundOn, SoundOff, Music, Vibration, ShopBag,
};

// Pictures drawn in code once at start, antialiased. Shapes are white unless a colour is
// given, so UI images can tint them.
class ProceduralArt {
public:
    static Image RoundedRect(int width, int height, float radius, Color fill = Color::white());
    // Borders that 9-slice a rounded rectangle of this corner radius without cutting a corner.
    static SpriteBorder RoundedRectBorder(float radius);
    static Image Circle(int diameter, Color fill = Color::white());
    // A blurred rounded rectangle: the box is inset by 2 * blur on every side so the falloff fits.
    static Image SoftShadow(int width, int height, float radius, float blur, Color color = {0, 0, 0, 0.5f});
    static SpriteBorder SoftShadowBorder(float radius, float blur);
    // From `from` to `to` along a direction at `angleDegrees` (0: left to right, 90: bottom to
    // top); the extreme pixels take the end colours exactly.
    static Image LinearGradient(int width, int height, Color from, Color to, float angleDegrees);
    // A round glow: `centre` colour fading smoothly to transparent at the edge.
    static Image RadialGlow(int diameter, Color centre = Color::white());
    static Image DrawIcon(Icon icon, int size);
    // The sprite name of an icon ("coin", "sound_on", ...).
    static std::string_view IconName(Icon icon);
};

}  // namespace Engine
