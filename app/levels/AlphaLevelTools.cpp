/*
 * Generates the goal mode's levels and adjusts existing ones in place. Fill computes a difficulty
 * for each level number, spreads it at random, and derives both the goal and the moves from that
 * one value, so they grow together. The other functions rescale goals or moves, or replace
 * colours, directly in the settings they are given. Random values come from the caller's IRandom,
 * so the order of the draws is part of the result.
 */
#include "app/levels/AlphaLevelTools.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "tools/random/IRandom.h"

namespace Veltro::Granulo::Authoring {

namespace {

// Nearest whole number, halves to the even neighbour.
int Round(float value) { return Engine::Mathf::RoundToInt(value); }

// For example, 37 with modulus 5 is 7.4 steps, rounded to 7, and gives 35.
int RoundToMultiple(float value, int modulus) { return modulus * Round(value / static_cast<float>(modulus)); }

constexpr int GoalColorCount = 5;

}  // namespace

// With start point 1, k 0.5 and power 2, level 4 gives 1 + 0.5 * 16 = 9.
float GetDifficultyBaseOf(const AlphaLevelBasedSettings& s, int level) {
    return s.functionStartPoint + s.functionK * std::pow(static_cast<float>(level), s.functionPower);
}

// The spread is relative: a deviation of 0.1 turns 9 into something between 8.1 and 9.9.
float AlphaLevelGenerator::Deviate(float value) {
    return value * random_.Range(1.0f - settings_.deviation, 1.0f + settings_.deviation);
}

GoalColorType AlphaLevelGenerator::RandomColor() { return static_cast<GoalColorType>(random_.Range(0, GoalColorCount)); }

// With 2 moves per value, difficulty 9 and modulus 5, the 18 moves become 20.
int AlphaLevelGenerator::GetMoves(float difficulty) const {
    return RoundToMultiple(static_cast<float>(settings_.movesPerValue) * difficulty, settings_.movesModulus);
}

GoalDataValue AlphaLevelGenerator::CreateRandomGoal(float d) {
    std::vector<std::string_view> kinds{SandGrainsGoalData::KindName, LinesGoalData::KindName, ScoreGoalData::KindName};
    // Before the first goal lastUsedKind_ is empty and matches nothing, so all three kinds are
    // open; later two remain. The generator keeps the last kind between calls, so a second Fill
    // also avoids the kind the first one ended with.
    if (kinds.size() > 2) std::erase(kinds, lastUsedKind_);
    lastUsedKind_ = kinds[static_cast<std::size_t>(random_.Range(0, static_cast<int>(kinds.size())))];

    if (lastUsedKind_ == SandGrainsGoalData::KindName) {
        SandGrainsGoalData goal;
        goal.sandGrainsAmount = Round(static_cast<float>(settings_.sandGrainsPerValue) * d);
        goal.goalColorType = RandomColor();
        // Tripled after rounding, so 40 grains become exactly 120 when the goal names no colour.
        if (goal.goalColorType == GoalColorType::None) goal.sandGrainsAmount *= 3;
        return GoalDataValue::Make<SandGrainsGoalData>(goal);
    }
    if (lastUsedKind_ == LinesGoalData::KindName) {
        LinesGoalData goal;
        goal.linesAmount = Round(static_cast<float>(settings_.linesPerValue) * d);
        goal.goalColorType = RandomColor();
        if (goal.goalColorType == GoalColorType::None) goal.linesAmount *= 3;
        return GoalDataValue::Make<LinesGoalData>(goal);
    }
    // A score goal draws no colour, so it takes one random value fewer than the other two kinds.
    ScoreGoalData goal;
    goal.scorePointsAmount = RoundToMultiple(static_cast<float>(settings_.pointsPerValue) * d, settings_.scoreModulus);
    return GoalDataValue::Make<ScoreGoalData>(goal);
}

// Replaces the whole list; an amount of 0 leaves it empty. Each level draws its spread first, then
// the goal kind and colour, and changing that order would give other levels from the same random
// sequence.
void AlphaLevelGenerator::Fill() {
    settings_.levelConfigs.clear();
    for (int n = 1; n <= settings_.levelAmount; ++n) {
        const float d = Deviate(GetDifficultyBaseOf(settings_, n));
        GoalDataValue goal = CreateRandomGoal(d);
        LevelBased::LevelConfig<AlphaLevelData> level;
        level.levelId = std::to_string(n);
        level.areaId = std::string(GeneratedAreaId);
        level.levelData.modeData.movesAmount = GetMoves(d);
        level.levelData.modeData.goalData = std::move(goal);
        settings_.levelConfigs.push_back(std::move(level));
    }
}

// Works on the stored amounts, so runs add up: 100 with a factor of 1.5 becomes 150, then 225.
// Colours are left alone.
void ChangeGoals(AlphaLevelBasedSettings& s) {
    for (auto& level : s.levelConfigs) {
        GoalData* goal = level.levelData.modeData.goalData.Get();
        if (auto* grains = dynamic_cast<SandGrainsGoalData*>(goal))
            grains->sandGrainsAmount = Round(s.goalsCoef * static_cast<float>(grains->sandGrainsAmount));
        else if (auto* lines = dynamic_cast<LinesGoalData*>(goal))
            lines->linesAmount = Round(s.goalsCoef * static_cast<float>(lines->linesAmount));
        else if (auto* score = dynamic_cast<ScoreGoalData*>(goal))
            score->scorePointsAmount = RoundToMultiple(s.goalsCoef * static_cast<float>(score->scorePointsAmount), s.scoreModulus);
    }
}

void ChangeMoves(AlphaLevelBasedSettings& s) {
    for (auto& level : s.levelConfigs) {
        int& moves = level.levelData.modeData.movesAmount;
        // Rounds to a whole number only, not to movesModulus as GetMoves does: 25 moves times 0.5
        // is 12.5 and becomes 12.
        moves = Round(s.movesFactor * static_cast<float>(moves));
    }
}

std::vector<std::string> FixLevelColors(AlphaLevelBasedSettings& s, Tools::IRandom& random) {
    std::vector<std::string> fixed;
    int number = 0;
    for (auto& level : s.levelConfigs) {
        // Counts list positions, not ids, and does so before the skips below, so levels without a
        // coloured goal still move the region lookup forward.
        ++number;
        GoalData* goal = level.levelData.modeData.goalData.Get();
        GoalColorType* color = nullptr;
        if (auto* grains = dynamic_cast<SandGrainsGoalData*>(goal)) color = &grains->goalColorType;
        if (auto* lines = dynamic_cast<LinesGoalData*>(goal)) color = &lines->goalColorType;
        if (!color) continue;
        const int colors = s.GetRegionSettings(number).colorAmounts;
        // Colour values up to the region's count stay. In a region with 3 colours, value 4 is
        // replaced by one from 1 to 3, and 0 is never drawn.
        if (static_cast<int>(*color) <= colors) continue;
        *color = static_cast<GoalColorType>(random.Range(1, colors + 1));
        Engine::Log::Message("Fixed level: " + level.levelId);
        fixed.push_back(level.levelId);
    }
    return fixed;
}

}  // namespace Veltro::Granulo::Authoring
