#pragma once
#include "game/flow/levels/LevelBasedSettings.h"

namespace Veltro::Granulo {

// Base of the goal mode's level asset.
template <class TLevelData, class TModeData>
class GranuloLevelBasedSettings : public LevelBased::LevelBasedSettings<TLevelData> {};

}  // namespace Veltro::Granulo
