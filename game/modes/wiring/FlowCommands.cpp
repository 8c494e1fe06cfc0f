#include "game/modes/wiring/FlowCommands.h"

#include "framework/executable/SequenceBinderExtensions.h"
#include "framework/input/IInputProvider.h"
#include "game/field/model/Field.h"
#include "game/flow/commands/LevelCommands.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/flow/ending/LevelEndedCommands.h"
#include "game/flow/levels/LevelProvider.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/Splash.h"

namespace Veltro::Granulo {
namespace {

using Engine::Di::Container;
using namespace LevelBased;
using Orvane::Executable::SequenceBinderExtensions;

template <class TEnded>
void BindHomeAndEndedCommands(Container& mode) {
    mode.BindSingle<TEnded, ILevelEndedCommand>();
    mode.BindSingle<SwitchingToHomeCommand>();
    mode.BindSingle<LevelCompletedCommand>();
    mode.BindSingle<LevelFailedCommand>();
    SequenceBinderExtensions::BindToSignal<SwitchingToHome, SwitchingToHomeCommand>(mode);
    SequenceBinderExtensions::BindToSignal<LevelCompleted, LevelCompletedCommand>(mode);
    SequenceBinderExtensions::BindToSignal<LevelFailed, LevelFailedCommand>(mode);
}

}  // namespace

void BindAlphaFlowCommands(Container& mode) { BindHomeAndEndedCommands<LevelEndedCommandAlpha>(mode); }

void BindBetaEnded(Container& mode) { mode.BindSingle<LevelEndedCommandBeta, ILevelEndedCommand>(); }

void BindGammaEnded(Container& mode) {
    // The falling-block modes get theirs with the mode list.
    mode.BindSingle<LevelCompleteButtonPressedCheck>();
    mode.BindSingle<LevelEndedCommandGamma, ILevelEndedCommand>();
}

}  // namespace Veltro::Granulo
