#pragma once

namespace Veltro::Granulo {

// Level signals of a mode's signal bus, shared by the field's checkers and the
// game flow (which declares them and binds their commands).
struct LevelStarted {};
struct LevelFailing {};
struct LevelCompleting {};

}  // namespace Veltro::Granulo
