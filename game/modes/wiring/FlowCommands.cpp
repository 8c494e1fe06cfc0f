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

template <class TFailing>
void BindEndingCommands(Container& mode) {
    mode.BindSingle<LevelCompletingCommand>();
    mode.BindSingle<TFailing>();
    mode.BindSingle<LevelRestartingCommand>();
    SequenceBinderExtensions::BindToSignal<LevelCompleting, LevelCompletingCommand>(mode);
    SequenceBinderExtensions::BindToSignal<LevelFailing, TFailing>(mode);
    SequenceBinderExtensions::BindToSignal<LevelRestarting, LevelRestartingCommand>(mode);
}

}  // namespace

void BindAlphaFlowCommands(Container& mode) {
    mode.BindSingle<LevelEndedCommandAlpha, ILevelEndedCommand>();
    BindLevelLifeCycleCommands<Granulo::LevelStartedCommandAlpha, LevelFailingCommandAlpha>(mode);
}

void BindBetaFlowCommands(Container& mode) {
    BindHomeAndEndedCommands<LevelEndedCommandBeta>(mode);
    BindEndingCommands<LevelFailingCommandBeta>(mode);
}

void BindGammaFlowCommands(Container& mode) {
    // The falling-block modes get theirs with the mode list.
    mode.BindSingle<LevelCompleteButtonPressedCheck>();
    BindHomeAndEndedCommands<LevelEndedCommandGamma>(mode);
}

}  // namespace Veltro::Granulo
