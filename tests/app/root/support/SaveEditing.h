#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Granulo::Testing {

// Rewrites the save file of a data folder as the game itself would: its JSON tree (an empty
// one when there is no save yet) goes through `edit` and is sealed again with the shipped key.
// Lets a flow test start from a player's later state without playing up to it.
void EditSave(const std::filesystem::path& dataFolder, const std::function<void(nlohmann::ordered_json&)>& edit);

// A mode's saved level ("LevelSave" + mode).
void SetSavedLevel(nlohmann::ordered_json& tree, const std::string& mode, int level);
// The wallet balance of one currency.
void SetSavedBalance(nlohmann::ordered_json& tree, const std::string& currency, double amount);

}  // namespace Granulo::Testing
