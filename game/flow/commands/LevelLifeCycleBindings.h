/*
 * Wires one mode's container so that each life-cycle signal runs its command. Commands fire
 * further signals, which makes a chain: LevelRestarting runs the restarting command, which fires
 * SkippingHome, whose command fires LevelStarted, which runs TStarted.
 */
#pragma once
#include "framework/executable/SequenceBinderExtensions.h"
#include "game/flow/commands/LevelCommands.h"
#include "game/flow/signals/LevelSignals.h"
#include "platform/di/Container.h"

namespace Veltro::LevelBased {

// Binds a mode's life-cycle commands (single instances) to its already declared signals.
// TStarted is the mode's level-started command, TFailing its failing command.
template <class TStarted, class TFailing>
void BindLevelLifeCycleCommands(Engine::Di::Container& mode) {
    using Orvane::Executable::SequenceBinderExtensions;
    // The two template arguments are the points where modes differ; the other six commands are the
    // same types for any mode.
    mode.BindSingle<SwitchingToHomeCommand>();
    mode.BindSingle<SkippingHomeCommand>();
    mode.BindSingle<TStarted>();
    mode.BindSingle<LevelCompletingCommand>();
    mode.BindSingle<TFailing>();
    mode.BindSingle<LevelFailedCommand>();
    mode.BindSingle<LevelCompletedCommand>();
    mode.BindSingle<LevelRestartingCommand>();
    // Eight signals, one command each. A command added above does not run on a signal until it has
    // a line here too.
    SequenceBinderExtensions::BindToSignal<Granulo::SwitchingToHome, SwitchingToHomeCommand>(mode);
    SequenceBinderExtensions::BindToSignal<Granulo::SkippingHome, SkippingHomeCommand>(mode);
    SequenceBinderExtensions::BindToSignal<Granulo::LevelStarted, TStarted>(mode);
    SequenceBinderExtensions::BindToSignal<Granulo::LevelCompleting, LevelCompletingCommand>(mode);
    SequenceBinderExtensions::BindToSignal<Granulo::LevelFailing, TFailing>(mode);
    SequenceBinderExtensions::BindToSignal<Granulo::LevelFailed, LevelFailedCommand>(mode);
    SequenceBinderExtensions::BindToSignal<Granulo::LevelCompleted, LevelCompletedCommand>(mode);
    SequenceBinderExtensions::BindToSignal<Granulo::LevelRestarting, LevelRestartingCommand>(mode);
}

}  // namespace Veltro::LevelBased
