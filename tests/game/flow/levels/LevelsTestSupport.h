/*
 * Supplies the level tests with a registry that records saveables without saving anything, a
 * one-field level data type, and a builder for matching order lists and configs.
 */
#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/saves/SaveablesRegistry.h"
#include "game/flow/levels/LevelBasedSettings.h"

namespace Veltro::LevelBased::Testing {

// A registry that only keeps the list.
class FakeSaveablesRegistry final : public Orvane::Saves::ISaveablesRegistry {
public:
    const std::vector<Orvane::Saves::ISaveable<void>*>& Saveables() const override { return saveables_; }
    const std::map<std::string, Orvane::Saves::SaveRecordType>& SaveablesTypes() const override { return types_; }
    // Removal from the list goes by address and removal from the type map by the given id, so the
    // caller must pass the id the object was added under.
    void Unregister(const Orvane::Saves::ISaveable<void>& saveable, const std::string& id) override {
        std::erase(saveables_, &saveable);
        types_.erase(id);
    }

protected:
    // Pointers are kept without ownership, so a saveable has to unregister before it dies. A
    // second saveable with the same id joins the list, but emplace keeps the first one's type.
    void Add(Orvane::Saves::ISaveable<void>& saveable, Orvane::Saves::SaveRecordType type, InjectorRegistration) override {
        saveables_.push_back(&saveable);
        types_.emplace(saveable.SaveId(), type);
    }

private:
    std::vector<Orvane::Saves::ISaveable<void>*> saveables_;
    std::map<std::string, Orvane::Saves::SaveRecordType> types_;
};

struct TestLevelData {
    int moves = 0;
    // The settings reader fills moves through this, under the JSON key "moves".
    template <class V>
    void Visit(V& v) {
        v("moves", moves);
    }
};

// An asset whose entries are named by their ids; each entry's moves is its position.
inline std::shared_ptr<LevelBasedSettings<TestLevelData>> MakeSettings(std::vector<std::string> tutorial,
                                                                        std::vector<std::string> main) {
    auto settings = std::make_shared<LevelBasedSettings<TestLevelData>>();
    settings->levelsOrder.tutorialLevelsOrder = tutorial;
    settings->levelsOrder.mainLevelsOrder = main;
    // Tutorials come first, so positions run across both lists: {"t1"} and {"m1", "m2"} give 0, 1
    // and 2.
    std::vector<std::string> ids = tutorial;
    ids.insert(ids.end(), main.begin(), main.end());
    for (const std::string& id : ids) {
        LevelConfig<TestLevelData> config;
        config.SetLevelId(id);
        config.SetAreaId("Area_" + id);
        // The size is read before the push, which makes the position zero-based.
        config.levelData.moves = static_cast<int>(settings->levelConfigs.size());
        settings->levelConfigs.push_back(config);
    }
    return settings;
}

}  // namespace Veltro::LevelBased::Testing
