#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class IFileSystem;
}

namespace Granulo::Testing {

// The save of a data folder opened with the shipped key: its JSON tree, or a failure
// with the reason (no file, a wrong length, a broken document) in the exception.
nlohmann::ordered_json ReadSave(const std::shared_ptr<Engine::IFileSystem>& files, const std::filesystem::path& dataFolder);
nlohmann::ordered_json ReadSave(const std::filesystem::path& dataFolder);

// Rewrites the save file of a data folder as the game itself would: its JSON tree (an empty
// one when there is no save yet) goes through `edit` and is sealed again with the shipped key.
// Lets a flow test start from a player's later state without playing up to it.
void EditSave(const std::filesystem::path& dataFolder, const std::function<void(nlohmann::ordered_json&)>& edit);

// A mode's saved level ("LevelSave" + mode).
void SetSavedLevel(nlohmann::ordered_json& tree, const std::string& mode, int level);
// The wallet balance of one currency.
void SetSavedBalance(nlohmann::ordered_json& tree, const std::string& currency, double amount);

}  // namespace Granulo::Testing
