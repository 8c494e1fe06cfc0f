#pragma once
#include <memory>

namespace Engine {
class IRenderer;
class InputSystem;
class PlayerLoop;
class RoutineRunner;
}  // namespace Engine

namespace Veltro::Granulo {

// The first playable level, until the game flow exists: one plain falling-block
// field with four colours, painted into a texture on a canvas, the next-block
// preview, a score label and touch control. An overflow starts a fresh field.
// Registers the scene "Playable", draws every Render phase (the caller presents)
// and adds "field", "score" and "block" to the state dump.
class PlayableLevel {
public:
    PlayableLevel(Engine::PlayerLoop& loop, Engine::RoutineRunner& routines, Engine::IRenderer& renderer,
                  Engine::InputSystem& input);
    ~PlayableLevel();
    PlayableLevel(const PlayableLevel&) = delete;
    PlayableLevel& operator=(const PlayableLevel&) = delete;

    static constexpr const char* SceneName = "Playable";

    int Score() const;
    int LevelsStarted() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Veltro::Granulo
