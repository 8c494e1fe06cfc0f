#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class App;
}

namespace Veltro::Granulo {

class Field;
class FieldViewRenderer;

// One falling-block level composed from the field modules the way a mode scene
// composes it (field, updater, spawner, block input, painter with its texture,
// surface colliders, effects, score labels on a canvas), run by the engine's App
// on a headless renderer with a simulated clock, fed by a seeded script of drags,
// taps and swipe drops. An overflow starts a fresh field. Nothing is drawn unless
// asked, as in a headless run.
class LevelFixture {
public:
    struct Options {
        int widthX = 80;
        int heightY = 140;
        std::uint32_t seed = 1;
        // Seconds of play the generated script covers.
        double scriptSeconds = 600.0;
    };

    explicit LevelFixture(Options options);
    ~LevelFixture();
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    void RunFrames(std::int64_t frames);
    // Draws the next frame (the UI onto the headless output).
    void DrawNextFrame();

    Engine::App& App();
    Field* CurrentField() const;
    FieldViewRenderer& Renderer();
    int Score() const;
    int LevelsStarted() const;
    // The level plays: its countdown is over and its field runs.
    bool Playing() const;
    int RegionsCleared() const;
    int BlocksLanded() const;

    // The seeded script of pointer events for a field of this width on the fixture's screen.
    static std::string MakeScript(int widthX, int screenWidth, std::uint32_t seed, double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Veltro::Granulo
