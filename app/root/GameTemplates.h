#pragma once

namespace Engine {
class SpriteRegistry;
}

namespace Veltro::Granulo {

// Registers every window and widget template of the game under its resource path. Safe to
// call again: a later registration replaces the earlier one.
void RegisterGameTemplates(const Engine::SpriteRegistry& sprites);

}  // namespace Veltro::Granulo
