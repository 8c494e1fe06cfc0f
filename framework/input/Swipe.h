#pragma once
#include <string>

namespace Orvane::Input {

// Bit flags; a swipe always carries at least one.
enum class SwipeDirection : int {
    Up = 2,
    Down = 4,
    Left = 8,
    Right = 16,
    UpLeft = 10,
    UpRight = 18,
    DownLeft = 12,
    DownRight = 20,
};

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return static_cast<SwipeDirection>(static_cast<int>(a) | static_cast<int>(b));
}

std::string ToString(SwipeDirection direction);

class Swipe {
public:
    explicit Swipe(SwipeDirection direction) : Direction(direction) {}

    // True when the mask shares a bit with the direction.
    bool CheckDirection(SwipeDirection mask) const { return (static_cast<int>(mask) & static_cast<int>(Direction)) != 0; }
    std::string ToString() const { return Input::ToString(Direction); }

    SwipeDirection Direction;
};

}  // namespace Orvane::Input
