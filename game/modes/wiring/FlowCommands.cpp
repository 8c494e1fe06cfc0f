/*
 * Chooses the commands that run around a level for each mode, with the ended step always under
 * ILevelEndedCommand. Alpha's function binds its whole life cycle in one call, while those of Beta
 * and Gamma bind the ended step and leave the life cycle to a separate BindLevelLifeCycleCommands
 * call.
 */
#include "game/modes/wiring/FlowCommands.h"

#include "framework/executable/SequenceBinderExtensions.h"
#include "framework/input/IInputProvider.h"
#include "game/field/model/Field.h"
#include "game/flow/commands/LevelCommands.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/flow/commands/LevelLifeCycleBindings.h"
#include "game/flow/ending/LevelEndedCommands.h"
#include "game/flow/levels/LevelProvider.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/Splash.h"
#include "game/modes/start/LevelStartedCommands.h"

namespace Veltro::Granulo {

using Engine::Di::Container;
using namespace LevelBased;

void BindAlphaFlowCommands(Container& mode) {
    mode.BindSingle<LevelEndedCommandAlpha, ILevelEndedCommand>();
    // The template arguments supply the mode's own started and failing commands; the call takes no
    // others from here.
    BindLevelLifeCycleCommands<Granulo::LevelStartedCommandAlpha, LevelFailingCommandAlpha>(mode);
}

void BindBetaEnded(Container& mode) { mode.BindSingle<LevelEndedCommandBeta, ILevelEndedCommand>(); }

void BindGammaEnded(Container& mode) {
    // The falling-block modes get theirs with the mode list.
    mode.BindSingle<LevelCompleteButtonPressedCheck>();
    mode.BindSingle<LevelEndedCommandGamma, ILevelEndedCommand>();
}

}  // namespace Veltro::Granulo
