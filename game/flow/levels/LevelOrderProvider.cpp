/*
 * Maps level numbers to list entries: tutorials first, then the main list once, then a repetition
 * chosen by the settings. The random repetition is drawn strictly in level order from one seeded
 * generator and remembered, so a number gets the same level whatever order numbers are asked in.
 * LevelOrderProvider asks for the index first and the attempt second, because the first call fills
 * the attempt table.
 */
#include "game/flow/levels/LevelOrderProvider.h"

#include <algorithm>
#include <stdexcept>

namespace Veltro::LevelBased {

LevelsRandomOrderProvider::LevelsRandomOrderProvider(std::shared_ptr<LevelBasedSettings<>> settings)
    : settings_(std::move(settings)), random_(settings_->levelsOrder.randomSeed) {
    const LevelsOrder& order = settings_->levelsOrder;
    const int tut = static_cast<int>(order.tutorialLevelsOrder.size());
    const int main = static_cast<int>(order.mainLevelsOrder.size());
    // With 2 tutorials, 5 main levels and randomStartNumber 3, the start index is 2, a group holds
    // 3 levels and the first random number is 8.
    randomStartIndexInGroup_ = order.randomStartNumber - 1;
    groupSize_ = main - randomStartIndexInGroup_;
    lastCalculatedLevelNumber_ = tut + main;
    randomOrderStartLevelNumber_ = tut + main + 1;
    for (int n = 1; n <= tut + main; ++n) levelAttempts_[n] = 1;
}

int LevelsRandomOrderProvider::GetRandomFor(int levelNumber) {
    CalculateUntil(levelNumber);
    if (levelNumber < randomOrderStartLevelNumber_)
        return levelNumber + randomStartIndexInGroup_ - randomOrderStartLevelNumber_;
    return randomLevelOrder_.at(static_cast<std::size_t>(levelNumber - randomOrderStartLevelNumber_));
}

void LevelsRandomOrderProvider::CalculateUntil(int levelNumber) {
    while (lastCalculatedLevelNumber_ < levelNumber) CalculateNext();
}

void LevelsRandomOrderProvider::CalculateNext() {
    AddNew(randomStartIndexInGroup_ + GetRandomNumberExcept(currentGroupWithoutShift_, groupSize_));
}

int LevelsRandomOrderProvider::GetRandomNumberExcept(const std::vector<int>& picks, int max) {
    // Draws once per level and counts through the free values. With max 3, picks {1} and a draw of
    // 1, value 0 uses up the skip, 1 is taken and 2 is returned.
    int skip = random_.Next(0, max - static_cast<int>(picks.size()));
    for (int value = 0; value < max; ++value) {
        if (std::find(picks.begin(), picks.end(), value) != picks.end()) continue;
        if (skip-- == 0) return value;
    }
    throw std::logic_error("Impossible, no free picks left");
}

void LevelsRandomOrderProvider::AddNew(int index) {
    ++lastCalculatedLevelNumber_;
    randomLevelOrder_.push_back(index);
    currentGroupWithoutShift_.push_back(index - randomStartIndexInGroup_);
    // A full group is emptied at once, so the next draw has all positions free again.
    if (static_cast<int>(currentGroupWithoutShift_.size()) == groupSize_) currentGroupWithoutShift_.clear();
    // The index is already in the list, so its first random appearance counts 1 and gives attempt
    // 2, the main list pass being attempt 1.
    levelAttempts_[lastCalculatedLevelNumber_] =
        1 + static_cast<int>(std::count(randomLevelOrder_.begin(), randomLevelOrder_.end(), index));
}

LevelOrderProvider::LevelOrderProvider(std::shared_ptr<LevelsRandomOrderProvider> randomOrder,
                                       std::shared_ptr<LevelBasedSettings<>> settings)
    : randomOrder_(std::move(randomOrder)), settings_(std::move(settings)) {}

LevelOrder LevelOrderProvider::GetLevelOrderByNumber(int n) {
    const LevelsOrder& order = Order();
    const int tut = static_cast<int>(order.tutorialLevelsOrder.size());
    const int main = static_cast<int>(order.mainLevelsOrder.size());
    // Numbers below 1 land here too: the index turns into a huge size_t and at() throws
    // std::out_of_range.
    if (n - 1 < tut) return LevelOrder(order.tutorialLevelsOrder.at(static_cast<std::size_t>(n - 1)), true, 1);
    const int k0 = n - 1 - tut;
    if (k0 < main) return LevelOrder(order.mainLevelsOrder[static_cast<std::size_t>(k0)], false, 1);

    // randomEnabled has an effect only together with cyclingEnabled; alone, it leaves the last
    // main level repeating.
    if (order.cyclingEnabled && order.randomEnabled) {
        const int index = randomOrder_->GetRandomFor(n);
        return LevelOrder(order.mainLevelsOrder.at(static_cast<std::size_t>(index)), false,
                          randomOrder_->LevelAttempts().at(n));
    }
    const int k = n - 1 - tut - main;
    if (order.cyclingEnabled) {
        const int c = order.cyclingStartNumber - 1;
        const int length = main - c;
        // With 5 main levels and cyclingStartNumber 3, c is 2 and length 3, so k = 4 gives index 3
        // on attempt 3. The start must not pass the main count, since length is a divisor.
        return LevelOrder(order.mainLevelsOrder.at(static_cast<std::size_t>(c + k % length)), false,
                          k / length + 2);
    }
    if (order.mainLevelsOrder.empty()) throw std::out_of_range("No main levels to repeat");
    return LevelOrder(order.mainLevelsOrder.back(), false, n - tut - main + 1);
}

}  // namespace Veltro::LevelBased
