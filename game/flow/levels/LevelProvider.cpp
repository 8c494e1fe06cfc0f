#include "game/flow/levels/LevelProvider.h"

namespace Veltro::LevelBased {

std::string LevelSaveId(Modes::GameModeType type) { return "LevelSave" + Modes::ToString(type); }

}  // namespace Veltro::LevelBased
