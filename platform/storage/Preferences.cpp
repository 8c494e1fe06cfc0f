/*
 * Keeps preferences in a map and mirrors them to one JSON file. Construction loads the file,
 * getters read only the map, and setters and deletions mark it dirty until Save writes everything
 * out. The destructor saves what is still dirty, so calling Save is needed only to choose the
 * moment of writing or to see its errors.
 */
#include "platform/storage/Preferences.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/core/Log.h"

namespace Engine {
namespace {

// Raised inside Load for JSON that parses but has the wrong shape, so one catch block handles it
// together with parse errors.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

FilePreferences::FilePreferences(IFileSystem& files, std::filesystem::path folder)
    : files_(files), path_(IFileSystem::Combine(folder, FileName)) {
    Load();
}

FilePreferences::~FilePreferences() {
    if (!dirty_) return;
    try {
        // Save can throw, and an exception leaving a destructor would end the program, so the
        // failure is only logged.
        Save();
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences were not saved: ") + e.what());
    }
}

void FilePreferences::Load() {
    if (!files_.Exists(path_)) return;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = files_.ReadAllBytes(path_);
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences could not be read, starting empty: ") + e.what());
        return;
    }
    try {
        const auto root = nlohmann::json::parse(bytes.begin(), bytes.end());
        if (!root.is_object()) throw Damaged("the top level is not an object");
        for (const auto& [key, value] : root.items()) {
            if (value.is_string()) {
                values_.emplace(key, value.get<std::string>());
            } else if (value.is_number_integer()) {
                const auto v = value.get<std::int64_t>();
                // An integer such as 3000000000 is above 2147483647 and rejects the whole file
                // instead of being cut down by the cast below.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    throw Damaged("'" + key + "' is out of the int range");
                }
                values_.emplace(key, static_cast<int>(v));
            } else if (value.is_number_float()) {
                values_.emplace(key, static_cast<float>(value.get<double>()));
            } else if (value.is_null()) {
                continue;  // a float that was not finite; JSON has no form for it
            } else {
                throw Damaged("'" + key + "' is not a text or a number");
            }
        }
    } catch (const std::exception& e) {
        // Entries ahead of the bad one are already in the map; they go too, so no half-loaded
        // store remains.
        values_.clear();
        const auto aside = std::filesystem::path(path_.string() + ".corrupt");
        std::string kept;
        // A failed copy must not escape into the constructor. dirty_ stays false, so the damaged
        // file itself remains in place until the next Save.
        try {
            files_.Copy(path_, aside);
            kept = "a copy is kept in '" + aside.string() + "'";
        } catch (const std::exception& copyError) {
            kept = std::string("no copy could be kept: ") + copyError.what();
        }
        Log::Error("Preferences file '" + path_.string() + "' is damaged (" + e.what() +
                   "); starting with empty preferences, " + kept);
    }
}

// Gives nullptr both for a missing key and for a value of another kind. Nothing is converted:
// after SetInt with 1, GetFloat with default 0.5 returns 0.5. The pointer leads into the map, so
// the getters copy from it at once.
template <class T>
const T* FilePreferences::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool FilePreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string FilePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

int FilePreferences::GetInt(std::string_view key, int defaultValue) const {
    const auto* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float FilePreferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void FilePreferences::Set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    // Set even when the new value equals the old one.
    dirty_ = true;
}

void FilePreferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void FilePreferences::SetInt(std::string_view key, int value) { Set(key, value); }
void FilePreferences::SetFloat(std::string_view key, float value) { Set(key, value); }

void FilePreferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void FilePreferences::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

void FilePreferences::Save() {
    // Starting from an object makes an empty store write {} rather than null, which Load would
    // reject.
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&, &k = key](const auto& v) { root[k] = v; }, value);
    }
    // Bytes that are not UTF-8 are written as U+FFFD rather than failing the save.
    const std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const auto temp = std::filesystem::path(path_.string() + ".tmp");
    if (path_.has_parent_path()) files_.CreateDirectories(path_.parent_path());
    // If writing or moving throws, dirty_ stays true, so a later Save or the destructor tries
    // again.
    files_.WriteAllBytes(temp, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    files_.Move(temp, path_);
    dirty_ = false;
}

}  // namespace Engine
