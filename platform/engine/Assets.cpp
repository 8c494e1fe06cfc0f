/*
 * Finds and reads text files below a configurable root folder. Loading and the existence check
 * share one lookup, so they agree on which file a path means. The root is read on each lookup, so
 * a new root applies from the next call.
 */
#include "platform/engine/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine {
namespace {

std::string& RootStorage() {
    static std::string root = GRANULO_SOURCE_DIR "/assets";
    return root;
}

bool FindFile(std::string_view path, std::filesystem::path& found) {
    // The order decides between candidates: an existing "Levels/1" wins over "Levels/1.json", and
    // that over "Levels/1.txt".
    static constexpr const char* Extensions[] = {"", ".json", ".txt"};
    for (const char* ext : Extensions) {
        std::filesystem::path p = Assets::PathOf(std::string(path) + ext);
        // With an error code, a failed check returns false instead of throwing, and the next
        // extension is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            found = std::move(p);
            return true;
        }
    }
    return false;
}

}  // namespace

const std::string& Assets::Root() { return RootStorage(); }

// PathOf adds its own slash, so "data//" is stored as "data"; a lone "/" stays.
void Assets::SetRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    RootStorage() = std::move(root);
}

std::string Assets::PathOf(std::string_view relative) {
    std::string out = Root();
    out += '/';
    out += relative;
    return out;
}

// text keeps its old value when the file is not found or cannot be opened.
bool Resources::TryLoadText(std::string_view path, std::string& text) {
    std::filesystem::path file;
    if (!FindFile(path, file)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return true;
}

std::string Resources::LoadText(std::string_view path) {
    std::string text;
    if (!TryLoadText(path, text)) {
        throw std::runtime_error("Resource \"" + std::string(path) + "\" not found in " + Assets::Root());
    }
    return text;
}

bool Resources::Exists(std::string_view path) {
    std::filesystem::path file;
    return FindFile(path, file);
}

}  // namespace Engine
