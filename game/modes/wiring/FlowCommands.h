#pragma once
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// Alpha's ended step and every life-cycle command of the mode, level start and skipping home
// included, bound to its signals through BindLevelLifeCycleCommands.
void BindAlphaFlowCommands(Engine::Di::Container& mode);

// The ended step of Beta and Gamma (their life-cycle commands come with
// BindLevelLifeCycleCommands). Gamma also gets the completion choice
// (LevelCompleteButtonPressedCheck) that its windows' home buttons write.
void BindBetaEnded(Engine::Di::Container& mode);
void BindGammaEnded(Engine::Di::Container& mode);

}  // namespace Veltro::Granulo
