#pragma once
#include <tuple>
#include <utility>

#include "platform/core/Math.h"

namespace Veltro::Tools {

namespace VectorExtensions {
constexpr Engine::Vector3 ToXZVector3(Engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
constexpr Engine::Vector3 ToXYVector3(Engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
constexpr Engine::Vector2 ToXYVector2(Engine::Vector3 v) { return {v.x, v.y}; }
constexpr Engine::Vector2 ToXZVector2(Engine::Vector3 v) { return {v.x, v.z}; }
constexpr Engine::Vector3 WithZeroHeight(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
// Each component to the nearest integer, halves to even.
Engine::Vector3 RoundToIntValues(Engine::Vector3 v);
// x + (y - x) * r, r uniform in [0, 1] from the engine's generator.
float FromRange(Engine::Vector2 range);
}  // namespace VectorExtensions

// Matrix order is the reverse of vector order.
namespace VectorIntExtensions {
constexpr Engine::Vector3Int ToXYVector3Int(Engine::Vector2Int v) { return {v.x, v.y, 0}; }
constexpr Engine::Vector2Int ToXYVector2Int(Engine::Vector3Int v) { return {v.x, v.y}; }
constexpr std::pair<int, int> ToMatrixIndexes(Engine::Vector2Int v) { return {v.y, v.x}; }
constexpr Engine::Vector2Int FromMatrixIndexes(std::pair<int, int> m) { return {m.second, m.first}; }
constexpr std::tuple<int, int, int> ToMatrixIndexes(Engine::Vector3Int v) { return {v.z, v.y, v.x}; }
constexpr Engine::Vector3Int FromMatrixIndexes(std::tuple<int, int, int> m) {
    return {std::get<2>(m), std::get<1>(m), std::get<0>(m)};
}
}  // namespace VectorIntExtensions

}  // namespace Veltro::Tools
