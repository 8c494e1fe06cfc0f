#pragma once
#include <map>

#include "game/flow/core/GameModeType.h"
#include "platform/core/Math.h"

namespace Veltro::Modes {

// A colour per mode for the developer tools: Alpha yellow, Beta green, Gamma red.
class ModeDebugColorProvider {
public:
    const std::map<GameModeType, Engine::Color>& Colors() const { return colors_; }

private:
    std::map<GameModeType, Engine::Color> colors_{
        {GameModeType::Alpha, {1.0f, 0.92156863f, 0.015686275f, 1.0f}},
        {GameModeType::Beta, {0.0f, 1.0f, 0.0f, 1.0f}},
        {GameModeType::Gamma, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
};

}  // namespace Veltro::Modes
