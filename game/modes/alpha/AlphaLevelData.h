/*
 * Defines what one goal-mode level adds to the common level data, a move budget and a goal, and
 * exposes both to visitors under string keys.
 */
#pragma once
#include "game/flow/levels/Level.h"
#include "game/modes/levels/GoalData.h"
#include "game/modes/levels/GranuloLevelData.h"

namespace Veltro::Granulo {

struct AlphaModeData {
    int movesAmount = 25;  // before the region's moves factor
    GoalDataValue goalData;

    template <class V>
    void Visit(V& v) {
        v("movesAmount", movesAmount);
        v("goalData", goalData);
    }
};

struct AlphaLevelData : GranuloLevelData<AlphaModeData> {};

using IAlphaLevelProvider = LevelBased::IModeLevelProvider<AlphaLevelData>;

}  // namespace Veltro::Granulo
