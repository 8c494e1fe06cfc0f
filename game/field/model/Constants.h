/*
 * Fixes the direction numbering shared by the offsets here and the links of Cell. Block uses one
 * number for both, so Directions2d9X9, Direction9X9Index and Cell::Neighbour must keep the same
 * order.
 */
#pragma once
#include <array>

#include "platform/core/Math.h"

namespace Veltro::Granulo {

// Indices into Constants::Directions2d9X9.
enum Direction9X9Index { UpLeft = 0, Up, UpRight, Left, Right, DownLeft, Down, DownRight };

namespace Constants {
// The eight neighbour directions; y grows downwards.
inline constexpr std::array<Engine::Vector2Int, 8> Directions2d9X9 = {{
    {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1},
}};
// Ordered down, up, left, right, so Direction9X9Index must not be used to index it.
inline constexpr std::array<Engine::Vector2Int, 4> Directions2d = {{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
// The four cells of a 2 x 2 square, counted from its top-left.
inline constexpr std::array<Engine::Vector2Int, 4> ColorPointOffsets = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
}  // namespace Constants

namespace Color32Constants {
inline constexpr Engine::Color32 Clear{0, 0, 0, 0};
inline constexpr Engine::Color32 White{255, 255, 255, 255};
inline constexpr Engine::Color32 Black{0, 0, 0, 255};
}  // namespace Color32Constants

}  // namespace Veltro::Granulo
