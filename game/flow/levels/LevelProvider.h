#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/saves/Saveable.h"
#include "game/flow/core/GameModeType.h"
#include "game/flow/levels/Level.h"

namespace Veltro::LevelBased {

// A mode's saved level: the pending level number.
struct LevelSave : Orvane::Saves::SaveRecord<LevelSave> {
    int Level = 1;
    template <class V>
    void Visit(V& v) {
        v("Level", Level);
    }
};

// "LevelSave" followed by the mode name.
std::string LevelSaveId(Modes::GameModeType type);

// The level number nearest to `saved` (below first, never under 1) that `build` can build:
// a save whose level the configs no longer hold starts that level instead, with a warning.
// `build` returns false for a level it can not build. Throws std::invalid_argument with
// the saved level's error when no level up to `searchLimit` away can be built.
int NearestBuildableLevel(int saved, const std::function<bool(int)>& build, const std::string& what,
                          int searchLimit = 1000);

// A mode's level state: the current level, and the pending one that the flow moves ahead
// and later applies. The save keeps the pending number.
template <class T>
class LevelProvider : public Orvane::Saves::SaveableComponent<LevelSave>,
                      public ILevelSwitcher,
                      public ILevelProvider,
                      public IModeLevelProvider<T> {
public:
    using Contracts = std::tuple<ILevelProvider, ILevelSwitcher, IModeLevelProvider<T>>;
    using Inject = Engine::Di::Deps<Modes::GameModeType, ILevelBuilder<T>>;
    LevelProvider(std::shared_ptr<Modes::GameModeType> gameModeType, std::shared_ptr<ILevelBuilder<T>> levelBuilder)
        : gameModeType_(*gameModeType), levelBuilder_(std::move(levelBuilder)) {}

    std::string SaveId() const override { return LevelSaveId(gameModeType_); }
    LevelSave Serialize() const override {
        LevelSave save;
        save.Level = pendingLevelNumber_;
        return save;
    }
    void Deserialize(const LevelSave& record) override {
        std::shared_ptr<ILevel<T>> built;
        const int level = NearestBuildableLevel(
            record.Level,
            [this, &built](int n) {
                try {
                    built = levelBuilder_->BuildLevel(n);
                    return true;
                } catch (const std::logic_error&) {
                    return false;  // no config for the id, or past an empty list
                }
            },
            LevelSaveId(gameModeType_));
        currentLevelNumber_ = level;
        pendingLevelNumber_ = level;
        currentLevel_ = std::move(built);
        pendingLevel_ = currentLevel_;
    }

    void MoveToNext() override { MoveTo(pendingLevelNumber_ + 1); }
    void MoveTo(int levelNumber) override {
        pendingLevel_ = levelBuilder_->BuildLevel(levelNumber);
        pendingLevelNumber_ = levelNumber;
    }
    void ApplyPendingLevel() override {
        currentLevel_ = pendingLevel_;
        currentLevelNumber_ = pendingLevelNumber_;
    }

    int CurrentLevelNumber() const override { return currentLevelNumber_; }
    int PendingLevelNumber() const override { return pendingLevelNumber_; }
    const ILevelConfig<>& CurrentLevelConfig() const override { return *currentLevel_->Config(); }
    const std::shared_ptr<ILevel<T>>& CurrentLevel() const override { return currentLevel_; }
    std::shared_ptr<ILevel<T>> GetLevelByNumber(int levelNumber) override { return levelBuilder_->BuildLevel(levelNumber); }

    Modes::GameModeType GameModeType() const { return gameModeType_; }

protected:
    LevelSave PrepareInitialSave() const override { return LevelSave{}; }

private:
    Modes::GameModeType gameModeType_;
    std::shared_ptr<ILevelBuilder<T>> levelBuilder_;
    int currentLevelNumber_ = 0;
    std::shared_ptr<ILevel<T>> currentLevel_;
    std::shared_ptr<ILevel<T>> pendingLevel_;
    int pendingLevelNumber_ = 0;
};

}  // namespace Veltro::LevelBased
