#pragma once
#include "game/flow/core/GameModeType.h"

namespace Veltro::Granulo {

// The level id sent to analytics: the level number, plus 10000 in Beta.
inline int AnalyticsLevelId(Modes::GameModeType type, int levelNumber) {
    return type == Modes::GameModeType::Beta ? levelNumber + 10000 : levelNumber;
}

}  // namespace Veltro::Granulo
