#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/modes/alpha/AlphaLevelBasedSettings.h"

namespace Veltro::Tools {
class IRandom;
}

// The goal mode's level generator and rescaling tools.
namespace Veltro::Granulo::Authoring {

// The area every generated level belongs to.
inline constexpr std::string_view GeneratedAreaId = "Area_01_Alpha";

// The difficulty curve alone: start point + k * level^power.
float GetDifficultyBaseOf(const AlphaLevelBasedSettings& settings, int level);

// Writes `levelAmount` levels from the difficulty curve with random spread, random goal
// kinds (never the same kind twice in a row) and random goal colours.
class AlphaLevelGenerator {
public:
    AlphaLevelGenerator(AlphaLevelBasedSettings& settings, Tools::IRandom& random) : settings_(settings), random_(random) {}

    void Fill();
    GoalDataValue CreateRandomGoal(float difficulty);
    int GetMoves(float difficulty) const;
    // The goal kind drawn last, empty before the first.
    std::string_view LastUsedKind() const { return lastUsedKind_; }

private:
    float Deviate(float value);
    GoalColorType RandomColor();

    AlphaLevelBasedSettings& settings_;
    Tools::IRandom& random_;
    std::string_view lastUsedKind_;
};

// Every goal amount times goalsCoef; score targets stay multiples of scoreModulus.
void ChangeGoals(AlphaLevelBasedSettings& settings);
// Every level's moves times movesFactor.
void ChangeMoves(AlphaLevelBasedSettings& settings);
// Gives a goal whose colour its region does not have a random colour that it has.
// Returns the ids of the levels changed, in list order.
std::vector<std::string> FixLevelColors(AlphaLevelBasedSettings& settings, Tools::IRandom& random);

}  // namespace Veltro::Granulo::Authoring
