#pragma once
#include <memory>

namespace Engine {
class IRenderer;
class InputSystem;
class PlayerLoop;
class RoutineRunner;
}  // namespace Engine

namespace Veltro::Granulo {

class Field;

// Whether this frame's picture is wanted. Layout, painting of the field texture
// and every update run each frame either way; only the drawing is skipped.
class IFrameDrawPolicy {
public:
    virtual ~IFrameDrawPolicy() = default;
    virtual bool ShouldDraw() const = 0;
};

struct DrawEveryFrame final : IFrameDrawPolicy {
    bool ShouldDraw() const override { return true; }
};

// The first playable level, until the game flow exists: one plain falling-block
// field with four colours on a canvas, with the score card, best score and new-best
// badge, the next-block preview, landing bounce, block trails, surface colliders,
// a countdown before play and touch control. An overflow starts a fresh field.
// The best score is kept for the run only (no save system yet).
// Registers the scene "Playable", draws in the Render phase when the policy asks
// (the caller presents) and adds "field", "score" and "block" to the state dump.
class PlayableLevel {
public:
    PlayableLevel(Engine::PlayerLoop& loop, Engine::RoutineRunner& routines, Engine::IRenderer& renderer,
                  Engine::InputSystem& input, const IFrameDrawPolicy& drawPolicy);
    ~PlayableLevel();
    PlayableLevel(const PlayableLevel&) = delete;
    PlayableLevel& operator=(const PlayableLevel&) = delete;

    static constexpr const char* SceneName = "Playable";

    int Score() const;
    int BestScore() const;
    int LevelsStarted() const;
    // Whether the countdown has ended and the block falls.
    bool IsPlaying() const;
    // The running level's field; null before the scene is built.
    Field* CurrentField() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Veltro::Granulo
