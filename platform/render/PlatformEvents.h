#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

class IWindowRenderer;

enum class PlatformEventType {
    Quit,
    Resized,
    MouseDown,
    MouseUp,
    MouseMove,
    FingerDown,
    FingerUp,
    FingerMove,
    KeyDown,
    KeyUp,
};

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    Vector2 position;        // drawing-area pixels, top-left origin (pointer events)
    int button = 0;          // mouse button: 1 left, 2 middle, 3 right
    std::int64_t finger = 0; // finger id (touch events)
    bool repeat = false;     // key auto-repeat
    std::array<char, 32> keyName{};

    std::string_view Key() const { return std::string_view(keyName.data()); }
};

// Polls the SDL event queue once per frame. Mouse events that SDL synthesises from touch are
// dropped (the finger events carry them), so a touch is not seen twice.
class PlatformEvents {
public:
    // window maps positions into its drawing area; without one positions stay in window units.
    explicit PlatformEvents(const IWindowRenderer* window);
    ~PlatformEvents();
    PlatformEvents(const PlatformEvents&) = delete;
    PlatformEvents& operator=(const PlatformEvents&) = delete;

    // This frame's events; valid until the next Poll. Reuses its buffer.
    std::span<const PlatformEvent> Poll();

private:
    const IWindowRenderer* window_;
    std::vector<PlatformEvent> events_;
};

}  // namespace Engine
