/*
 * Loads the text configs of one folder into a name-sorted map at construction and hands their text
 * on for parsing. The folder name is checked before Fetch touches the disk, and afterwards the map
 * is only read. Single and joined lookups both pass their text through WithoutNulls before the
 * settings reader sees it.
 */
#include "tools/loaders/ConfigFetcher.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "tools/loaders/ResourceKey.h"

namespace Veltro::Tools {
namespace {

using Json = nlohmann::ordered_json;

// Works from the parent down, so a null root stays as it is. {"a":null,"b":[1,null]} becomes
// {"b":[1]}; an object that loses all its members stays as {}.
void DropNulls(Json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end();) {
            if (it->is_null()) {
                // erase returns the following member, so only the other branch steps the iterator.
                it = node.erase(it);
            } else {
                DropNulls(*it);
                ++it;
            }
        }
    } else if (node.is_array()) {
        Json kept = Json::array();
        for (auto& item : node) {
            if (item.is_null()) continue;
            DropNulls(item);
            kept.push_back(std::move(item));
        }
        node = std::move(kept);
    }
}

bool IsTextAsset(const std::filesystem::path& file) {
    // The comparison is case-sensitive: "a.JSON" is not picked up.
    const std::string ext = file.extension().string();
    return ext == ".json" || ext == ".txt";
}

bool IsBlank(const std::string& text) {
    // Empty text counts as blank too. The unsigned char parameter keeps isspace defined for bytes
    // above 127.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::string ConfigText::WithoutNulls(std::string_view text, const std::string& name) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw Engine::SettingsError(name + ": not JSON (" + e.what() + ")");
    }
    DropNulls(root);
    return root.dump();
}

ConfigFetcher::ConfigFetcher(std::string folder) : folder_(std::move(folder)) {
    ResourceKey::Check(folder_, "config folder");
    Fetch();
}

std::string ConfigFetcher::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void ConfigFetcher::Fetch() {
    namespace fs = std::filesystem;
    const fs::path root = Engine::Assets::PathOf("Configs/" + folder_);
    std::error_code ec;
    // A missing folder is no error here; the map stays empty and lookups by key throw later.
    if (!fs::is_directory(root, ec)) return;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && IsTextAsset(it->path())) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the file that wins a name clash the same on
    // every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        const std::string name = ToLower(file.stem().string());
        // emplace leaves an existing entry alone: of "a/Foo.json" and "b/foo.txt", both named
        // "foo", the one under "a" stays.
        if (!configs_.emplace(name, std::move(text).str()).second)
            Engine::Log::Warning("Config '" + name + "' found twice in Configs/" + folder_ + "; the first is kept");
    }
}

std::string ConfigFetcher::JoinedArray(std::string_view lowerPrefix) const {
    std::string out = "[";
    bool first = true;
    for (const auto& [name, text] : configs_) {
        if (name.compare(0, lowerPrefix.size(), lowerPrefix) != 0) continue;
        if (IsBlank(text)) continue;
        // Tied to the first text written, not the first match, so a skipped blank leaves no stray
        // comma.
        if (!first) out += ',';
        out += text;
        first = false;
    }
    out += ']';
    return out;
}

}  // namespace Veltro::Tools
