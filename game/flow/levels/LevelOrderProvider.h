#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/levels/Level.h"
#include "game/flow/levels/LevelBasedSettings.h"
#include "game/flow/levels/SubtractiveRandom.h"
#include "platform/di/Container.h"

namespace Veltro::LevelBased {

// The seeded repetition after the main list: each group of consecutive level numbers is a
// permutation of the main positions from randomStartNumber on. Grows as higher numbers are asked.
class LevelsRandomOrderProvider {
public:
    using Inject = Engine::Di::Deps<LevelBasedSettings<>>;
    explicit LevelsRandomOrderProvider(std::shared_ptr<LevelBasedSettings<>> settings);

    // The main-list index played at level number n.
    int GetRandomFor(int levelNumber);
    void CalculateUntil(int levelNumber);
    void CalculateNext();

    const std::map<int, int>& LevelAttempts() const { return levelAttempts_; }
    const LevelsOrder& Order() const { return settings_->levelsOrder; }

private:
    int GetRandomNumberExcept(const std::vector<int>& picks, int max);
    void AddNew(int index);

    std::shared_ptr<LevelBasedSettings<>> settings_;
    std::map<int, int> levelAttempts_;
    std::vector<int> randomLevelOrder_;
    std::vector<int> currentGroupWithoutShift_;
    int groupSize_ = 0;
    int lastCalculatedLevelNumber_ = 0;
    int randomOrderStartLevelNumber_ = 0;
    int randomStartIndexInGroup_ = 0;
    SubtractiveRandom random_;
};

// Tutorial ids, then main ids, then the last main id again, plain cycling or the random order.
class LevelOrderProvider final : public ILevelOrderProvider {
public:
    using Contracts = std::tuple<ILevelOrderProvider>;
    using Inject = Engine::Di::Deps<LevelsRandomOrderProvider, LevelBasedSettings<>>;
    LevelOrderProvider(std::shared_ptr<LevelsRandomOrderProvider> randomOrder,
                       std::shared_ptr<LevelBasedSettings<>> settings);

    LevelOrder GetLevelOrderByNumber(int levelNumber) override;

    bool CyclingEnabled() const { return Order().cyclingEnabled; }
    int CyclingStartNumber() const { return Order().cyclingStartNumber; }
    bool RandomEnabled() const { return Order().randomEnabled; }
    const std::vector<std::string>& TutorialLevelsOrder() const { return Order().tutorialLevelsOrder; }
    const std::vector<std::string>& MainLevelsOrder() const { return Order().mainLevelsOrder; }

private:
    const LevelsOrder& Order() const { return settings_->levelsOrder; }

    std::shared_ptr<LevelsRandomOrderProvider> randomOrder_;
    std::shared_ptr<LevelBasedSettings<>> settings_;
};

}  // namespace Veltro::LevelBased
