/*
 * Gives a mode's name from the EnumNames table, or its number as text when the table has no entry:
 * a value of 7 becomes "7".
 */
#include "game/flow/core/GameModeType.h"

namespace Veltro::Modes {

std::string ToString(GameModeType type) {
    for (const auto& [value, name] : Engine::EnumNames<GameModeType>::values)
        if (value == type) return std::string(name);
    return std::to_string(static_cast<int>(type));
}

}  // namespace Veltro::Modes
