/*
 * Compares the index steps into and out of each inner cell; (0,0), (1,0), (1,1) turns at (1,0),
 * and fewer than three cells give nothing.
 */
#include "game/field/model/PathTurnsFinder.h"

namespace Veltro::Granulo {

void PathTurnsFinder::Find(std::span<const Cell* const> path, std::vector<const Cell*>& turns) {
    turns.clear();
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const Engine::Vector2Int in = path[i]->index - path[i - 1]->index;
        const Engine::Vector2Int out = path[i + 1]->index - path[i]->index;
        if (in != out) turns.push_back(path[i]);
    }
}

}  // namespace Veltro::Granulo
