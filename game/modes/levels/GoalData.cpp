/*
 * Creates the description object for a kind name read from a level file, holding default values
 * that GoalDataValue::Visit then overwrites with the fields it reads.
 */
#include "game/modes/levels/GoalData.h"

namespace Veltro::Granulo {

std::unique_ptr<GoalData> GoalDataValue::MakeKind(std::string_view kind) {
    if (kind.empty()) return nullptr;
    if (kind == LinesGoalData::KindName) return std::make_unique<LinesGoalData>();
    if (kind == SandGrainsGoalData::KindName) return std::make_unique<SandGrainsGoalData>();
    if (kind == ScoreGoalData::KindName) return std::make_unique<ScoreGoalData>();
    throw Engine::SettingsError("Unknown goal type \"" + std::string(kind) + "\"");
}

}  // namespace Veltro::Granulo
