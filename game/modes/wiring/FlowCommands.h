#pragma once
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// Each mode's ended step and the flow commands its ports allow, bound to their signals:
// home, completed and failed everywhere; completing, failing and restarting in Beta.
// Gamma also gets its completion choice (LevelCompleteButtonPressedCheck). Alpha binds every
// life-cycle signal, level start and skipping home included, through the life-cycle helper.
void BindAlphaFlowCommands(Engine::Di::Container& mode);
void BindBetaFlowCommands(Engine::Di::Container& mode);
void BindGammaFlowCommands(Engine::Di::Container& mode);

}  // namespace Veltro::Granulo
