/*
 * Loads the skin once, at construction, and validates it under its asset path before it can be
 * handed out.
 */
#include "game/field/view/SandColoringProvider.h"

#include <string>

namespace Veltro::Granulo {

DefaultSandColoringProvider::DefaultSandColoringProvider(std::string_view folder)
    : set_(Engine::LoadSettings<CellColoringSet>(folder)) {
    set_.Validate("assets/" + std::string(folder) + "/" + std::string(CellColoringSet::TypeName) + ".json");
}

}  // namespace Veltro::Granulo
