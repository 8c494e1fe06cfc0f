#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/settings/Settings.h"

namespace Veltro::Tools {

namespace ConfigText {
// The JSON text with every null member and null array item removed, so they leave
// the record's values untouched. Throws Engine::SettingsError naming `name` on bad JSON.
std::string WithoutNulls(std::string_view text, const std::string& name);
}  // namespace ConfigText

// A list read as the one member "items" of an object.
template <class T>
struct ListOf {
    T items{};
    template <class V>
    void Visit(V& v) {
        v("items", items);
    }
};

// JSON configs packed under "Configs/<folder>": each text asset (.json or .txt, also in
// subfolders) by its file name without extension. Names are kept in lower case and
// looked up in lower case, so a config is found whatever the case of its file name.
class ConfigFetcher {
public:
    // Reads the folder at once. Throws std::invalid_argument for an unsafe folder.
    explicit ConfigFetcher(std::string folder);

    // The config named key read over T's defaults. Throws std::out_of_range for an
    // unknown key and Engine::SettingsError for a text that does not fit T.
    template <class T>
    T GetConfigOf(std::string_view key) const {
        const std::string name = ToLower(key);
        T record{};
        Engine::ReadSettingsText(ConfigText::WithoutNulls(configs_.at(name), name), name, record);
        return record;
    }

    // Every config whose name starts with targetKey, in name order, read as one list
    // (blank texts are skipped). T is a std::vector of records.
    template <class T>
    T GetMultiConfigOf(std::string_view targetKey) const {
        ListOf<T> wrapper;
        const std::string name = ToLower(targetKey);
        const std::string text = "{\"items\":" + JoinedArray(name) + "}";
        Engine::ReadSettingsText(ConfigText::WithoutNulls(text, name), name, wrapper);
        return std::move(wrapper.items);
    }

    // "[" text "," text ... "]" of the matching configs; "[]" when none.
    std::string JoinedArray(std::string_view lowerPrefix) const;

    const std::map<std::string, std::string>& Configs() const { return configs_; }
    const std::string& Folder() const { return folder_; }

    static std::string ToLower(std::string_view text);

private:
    void Fetch();

    std::map<std::string, std::string> configs_;
    std::string folder_;
};

}  // namespace Veltro::Tools
