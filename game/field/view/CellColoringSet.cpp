/*
 * Reads byte colours from settings JSON by way of the float colour reader, and checks that a
 * loaded skin has enough sets and a valid number of shades in each.
 */
#include "game/field/view/CellColoringSet.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Veltro::Granulo {

void Read(const nlohmann::json& node, const Engine::SettingsDetail::Where& where, Color32Field& out) {
    Engine::Color c = out.value.ToColor();
    Engine::SettingsDetail::Read(node, where, c);
    out.value = Engine::Color32::From(c);
}

void Read(const nlohmann::json& node, const Engine::SettingsDetail::Where& where, Color32ListField& out) {
    const std::size_t n = Engine::SettingsDetail::ArraySize(node, where);
    std::vector<Engine::Color32> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Errors name the single entry, such as colors[2] for the third one.
        Engine::SettingsDetail::Where item{where.file, where.member + "[" + std::to_string(i) + "]"};
        Color32Field field{values[i]};
        Read(Engine::SettingsDetail::ArrayAt(node, i), item, field);
    }
    // The list is replaced only after every entry has been read, so an exception on the way leaves
    // the old one intact.
    out.values = std::move(values);
}

void CellColoringSet::Validate(std::string_view name) const {
    const std::string file(name);
    if (sets.size() < 2) throw Engine::SettingsError(file + ": needs the wall set and at least one sand colour");
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::size_t shades = sets[i].colors.size();
        // The wall set at index 0 has to pass this test too.
        if (shades == 0 || shades > static_cast<std::size_t>(MaxShades)) {
            throw Engine::SettingsError(file + ": sets[" + std::to_string(i) + "].colors: expected 1 to " +
                                        std::to_string(MaxShades) + " shades, got " + std::to_string(shades));
        }
    }
}

}  // namespace Veltro::Granulo
