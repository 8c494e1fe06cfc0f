#pragma once

namespace Engine {
class IRenderer;
class SpriteRegistry;
}  // namespace Engine

namespace Veltro::Granulo {

// Registers the builders of the mode scenes "Alpha", "Beta" and "Gamma"; each root carries
// the mode's scene context, so its objects are injected from that mode's container.
void RegisterModeScenes(Engine::IRenderer& renderer, const Engine::SpriteRegistry& sprites);

}  // namespace Veltro::Granulo
