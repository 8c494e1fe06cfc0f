#pragma once
#include <memory>

namespace Engine {
class IRenderer;
class PlayerLoop;
}  // namespace Engine

namespace Granulo {

// The scene shown until the game is in: a dark background, the title and a falling,
// turning block. Registers the scene "Placeholder" and draws it in the Render phase
// (the caller presents).
class PlaceholderScene {
public:
    PlaceholderScene(Engine::PlayerLoop& loop, Engine::IRenderer& renderer);
    ~PlaceholderScene();
    PlaceholderScene(const PlaceholderScene&) = delete;
    PlaceholderScene& operator=(const PlaceholderScene&) = delete;

    static constexpr const char* SceneName = "Placeholder";

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Granulo
