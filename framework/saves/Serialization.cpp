/*
 * Loads the version numbers and the save key settings from the settings assets. For the key
 * settings, environment values replace the asset's before the lengths and characters are checked.
 */
#include "framework/saves/Serialization.h"

#include <stdexcept>

#include "platform/settings/Settings.h"

namespace Orvane::Saves {
namespace {

bool Printable(const std::string& text) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second.
    for (const char c : text)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

void Check(const std::string& value, std::size_t length, const char* member) {
    if (value.size() != length || !Printable(value)) {
        throw std::invalid_argument(std::string("SaveKeySettings.") + member + " must be " + std::to_string(length) +
                                    " printable ASCII characters");
    }
}

}  // namespace

SerializationVersion LoadSerializationVersion() { return Engine::LoadSettings<SerializationVersion>("Settings"); }

void SaveKeySettings::Validate() const {
    Check(keyData, KeyDataLength, "keyData");
    Check(salt, SaltLength, "salt");
}

SaveKeySettings LoadSaveKeySettings(const Engine::EnvironmentLookup& environment) {
    auto settings = Engine::LoadSettings<SaveKeySettings>("Settings");
    // Each override replaces just its own member. A malformed one makes Validate throw; the
    // asset's value is not used instead.
    if (auto key = environment(SaveKeySettings::KeyDataVariable)) settings.keyData = *key;
    if (auto salt = environment(SaveKeySettings::SaltVariable)) settings.salt = *salt;
    settings.Validate();
    return settings;
}

}  // namespace Orvane::Saves
