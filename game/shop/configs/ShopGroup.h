#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "platform/settings/Settings.h"

namespace Veltro::Granulo {

// The shop's item groups; every item, tab and grid belongs to one.
enum class ShopGroup { Sand = 0, Field = 1, Background = 2 };

}  // namespace Veltro::Granulo

template <>
struct Engine::EnumNames<Veltro::Granulo::ShopGroup> {
    static constexpr std::array<std::pair<Veltro::Granulo::ShopGroup, std::string_view>, 3> values{{
        {Veltro::Granulo::ShopGroup::Sand, "Sand"},
        {Veltro::Granulo::ShopGroup::Field, "Field"},
        {Veltro::Granulo::ShopGroup::Background, "Background"},
    }};
};

namespace Veltro::Granulo {

// "Sand", "Field" or "Background".
constexpr std::string_view GroupName(ShopGroup group) {
    for (const auto& [value, name] : Engine::EnumNames<ShopGroup>::values)
        if (value == group) return name;
    return "";
}

}  // namespace Veltro::Granulo
