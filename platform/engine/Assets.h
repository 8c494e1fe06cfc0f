#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The folder that holds the game's assets (settings, levels, pictures).
class Assets {
public:
    // The source tree's assets folder unless set.
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Root joined with a path relative to it.
    static std::string PathOf(std::string_view relative);
};

// Text assets by path below the assets root ("Levels/Alpha/1" finds Levels/Alpha/1.json).
class Resources {
public:
    // The file's text, or nothing when no file is found. Tries the path as given,
    // then with ".json" and ".txt".
    static bool TryLoadText(std::string_view path, std::string& text);
    // As TryLoadText; throws std::runtime_error naming the path when it is missing.
    static std::string LoadText(std::string_view path);
    static bool Exists(std::string_view path);
};

}  // namespace Engine
