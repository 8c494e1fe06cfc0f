#pragma once
#include <cstdint>
#include <memory>

namespace Veltro::Granulo {

class Field;

// The real game composed headless as the executable composes it (GameRoot on the
// App with a simulated clock, an in-memory data folder, the stand-ins), with a
// player at the input system: it presses Endless on the home window and Play on
// the instructions, then drags, taps and swipe-drops the blocks from a seeded
// generator. Before the sand reaches the top it presses the game window's
// Restart; whatever else stops the play (a window it did not expect) it gets
// past by pressing the first of a few known buttons. Nothing is drawn, as in a
// headless run without a screenshot.
class EndlessGame {
public:
    struct Options {
        // The field size; 0 keeps the authored one. Another size plays on a copy of
        // the assets with that FieldSettings.json.
        int widthX = 0;
        int heightY = 0;
        std::uint32_t seed = 1;
        // The pile height, as a share of the field, from which the player restarts.
        float restartAtFill = 0.55f;
    };

    explicit EndlessGame(Options options);
    ~EndlessGame();
    EndlessGame(const EndlessGame&) = delete;
    EndlessGame& operator=(const EndlessGame&) = delete;

    // The player acts, then the App runs one frame.
    void RunFrame();
    // The level's field loop runs: the frame about to run is steady play.
    bool Playing() const;
    // Something other than play happens: the player pressed or released a button in the
    // last frame, or the level's control lessons run (a pointing hand, a text).
    bool Aside() const;
    const Field* CurrentField() const;

    std::int64_t Frames() const;
    int LevelsSeen() const;
    int Landings() const;
    int RegionsCleared() const;
    int Restarts() const;
    // Presses made to get past something other than play.
    int Recoveries() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Veltro::Granulo
