#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/settings/Settings.h"

namespace Veltro::Modes {

// The play modes; the name of a mode names its scene, its settings folder and its save ids.
enum class GameModeType { Alpha = 0, Beta = 1, Gamma = 2, None = 3 };

std::string ToString(GameModeType type);

}  // namespace Veltro::Modes

template <>
struct Engine::EnumNames<Veltro::Modes::GameModeType> {
    static constexpr std::array<std::pair<Veltro::Modes::GameModeType, std::string_view>, 4> values{{
        {Veltro::Modes::GameModeType::Alpha, "Alpha"},
        {Veltro::Modes::GameModeType::Beta, "Beta"},
        {Veltro::Modes::GameModeType::Gamma, "Gamma"},
        {Veltro::Modes::GameModeType::None, "None"},
    }};
};
