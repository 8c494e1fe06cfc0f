#pragma once
#include <string>

#include "platform/storage/DataFolder.h"

namespace Orvane::Saves {

// Serialization versions of this build ("Settings/SerializationVersion").
struct SerializationVersion {
    static constexpr const char* TypeName = "SerializationVersion";
    int currentVersion = 1;
    int minimumVersion = 1;
    template <class V>
    void Visit(V& v) {
        v("currentVersion", currentVersion);
        v("minimumVersion", minimumVersion);
    }
};

SerializationVersion LoadSerializationVersion();

// The save file's password and salt ("Settings/SaveKeySettings"). Their values never
// change between builds, or older saves become unreadable. Never log them.
struct SaveKeySettings {
    static constexpr const char* TypeName = "SaveKeySettings";
    static constexpr std::size_t KeyDataLength = 32;
    static constexpr std::size_t SaltLength = 8;
    // Environment variables that override the asset.
    static constexpr const char* KeyDataVariable = "GRANULO_SAVE_KEY";
    static constexpr const char* SaltVariable = "GRANULO_SAVE_SALT";

    std::string keyData;
    std::string salt;
    template <class V>
    void Visit(V& v) {
        v("keyData", keyData);
        v("salt", salt);
    }

    // Throws std::invalid_argument (naming the member, never its value) unless keyData is
    // 32 and salt 8 printable ASCII characters.
    void Validate() const;
};

// The asset, then the environment overrides; validated.
SaveKeySettings LoadSaveKeySettings(const Engine::EnvironmentLookup& environment = Engine::SystemEnvironment);

}  // namespace Orvane::Saves
