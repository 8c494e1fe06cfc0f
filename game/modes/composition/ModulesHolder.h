#pragma once
#include "framework/core/Modules.h"

namespace Veltro::Granulo {

// The game's fixed, ordered module list, built once.
class ModulesHolder {
public:
    static const Orvane::Core::ModuleList& Modules();
    // Hands the list to the module initializer; run before the first scene loads.
    static void Initialize();
};

}  // namespace Veltro::Granulo
