/*
 * Wraps a mode's own level provider so that code which knows only the common level data can read
 * the mode's levels. A request goes to the mode's provider, and the level that comes back is
 * wrapped in a new level whose config is a forwarding view. Nothing is copied out of the config,
 * so reads and writes through the view reach the mode's own entry. The current level's view is
 * cached, while views of levels looked up by number are built on request.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "game/field/spawners/SpawnerSources.h"
#include "game/flow/levels/Level.h"
#include "game/modes/levels/GranuloLevelData.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The mode-independent view of a mode's current level.
using IGranuloLevelProvider = LevelBased::IModeLevelProvider<GranuloLevelData<>>;

// A mode's level entry seen through its common level data.
template <class T>
class GranuloLevelConfigView final : public LevelBased::ILevelConfig<GranuloLevelData<>> {
public:
    explicit GranuloLevelConfigView(std::shared_ptr<LevelBased::ILevelConfig<T>> source) : source_(std::move(source)) {}

    const std::string& LevelId() const override { return source_->LevelId(); }
    void SetLevelId(std::string id) override { source_->SetLevelId(std::move(id)); }
    const std::string& AreaId() const override { return source_->AreaId(); }
    void SetAreaId(std::string id) override { source_->SetAreaId(std::move(id)); }
    bool IsTutorial() const override { return source_->IsTutorial(); }
    void SetIsTutorial(bool isTutorial) override { source_->SetIsTutorial(isTutorial); }
    int AttemptNumber() const override { return source_->AttemptNumber(); }
    void SetAttemptNumber(int attempt) override { source_->SetAttemptNumber(attempt); }
    // Binds the mode's data to its common base, so T has to derive from GranuloLevelData<>, and
    // the reference refers to data owned by the source.
    const GranuloLevelData<>& LevelData() const override { return source_->LevelData(); }

private:
    std::shared_ptr<LevelBased::ILevelConfig<T>> source_;
};

template <class T>
std::shared_ptr<LevelBased::ILevel<GranuloLevelData<>>> ViewAsGranuloLevel(const std::shared_ptr<LevelBased::ILevel<T>>& level) {
    if (!level) return nullptr;
    // The level number is read once here, while config values are forwarded at each call.
    return std::make_shared<LevelBased::Level<GranuloLevelData<>>>(
        level->LevelNumber(), std::make_shared<GranuloLevelConfigView<T>>(level->Config()));
}

// IGranuloLevelProvider over the mode's own level provider; also the level number the spawner reads.
template <class T>
class GranuloLevelProvider final : public IGranuloLevelProvider, public ILevelNumberSource {
public:
    using Contracts = std::tuple<IGranuloLevelProvider, ILevelNumberSource>;
    using Inject = Engine::Di::Deps<LevelBased::IModeLevelProvider<T>>;
    explicit GranuloLevelProvider(std::shared_ptr<LevelBased::IModeLevelProvider<T>> modeLevelProvider)
        : modeLevelProvider_(std::move(modeLevelProvider)) {}

    int CurrentLevelNumber() const override { return modeLevelProvider_->CurrentLevelNumber(); }
    int LevelNumber() const override { return CurrentLevelNumber(); }

    // The view is rebuilt when the mode's current level changes.
    const std::shared_ptr<LevelBased::ILevel<GranuloLevelData<>>>& CurrentLevel() const override {
        // Levels are compared by pointer, so edits inside the same level need no rebuild: the view
        // forwards to it.
        const auto& level = modeLevelProvider_->CurrentLevel();
        if (level != viewed_) {
            viewed_ = level;
            view_ = ViewAsGranuloLevel(level);
        }
        // The reference is to the cached member, which a later call may replace; copy the pointer
        // to keep one level.
        return view_;
    }

    std::shared_ptr<LevelBased::ILevel<GranuloLevelData<>>> GetLevelByNumber(int levelNumber) override {
        return ViewAsGranuloLevel(modeLevelProvider_->GetLevelByNumber(levelNumber));
    }

private:
    std::shared_ptr<LevelBased::IModeLevelProvider<T>> modeLevelProvider_;
    // Owning the viewed level keeps its address from being reused by a new level, which the
    // pointer comparison relies on.
    mutable std::shared_ptr<LevelBased::ILevel<T>> viewed_;
    mutable std::shared_ptr<LevelBased::ILevel<GranuloLevelData<>>> view_;
};

}  // namespace Veltro::Granulo
