#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/PlayerLoop.h"
#include "tests/app/root/support/FieldBot.h"

namespace Engine {
class App;
class InputSystem;
namespace Di {
class Container;
}
}  // namespace Engine
namespace Veltro::Granulo {
class Block;
}

namespace Veltro::Granulo::Testing {

// Plays the falling-block mode of a container through the pointer, as a player would: for
// each new block it asks the FieldBot where to put it, taps to turn it, drags it there and
// swipes it down. It acts only while the level is in play with no window over it.
class BotPlayer {
public:
    BotPlayer(Engine::App& app, Engine::InputSystem& input, Engine::Di::Container& mode);
    ~BotPlayer();

    int BlocksPlaced() const { return blocksPlaced_; }

private:
    void Tick();
    bool InPlay() const;
    void Plan();
    void Drag();
    void Tap(Engine::Vector2 at);
    void WaitForRestBelow();
    void Swipe();

    Engine::InputSystem& input_;
    Engine::Di::Container& mode_;
    Engine::PlayerLoop::Handle tick_;
    FieldBot bot_;
    // One entry a frame.
    std::deque<std::function<void()>> actions_;
    std::weak_ptr<Block> planned_;
    int left_ = 0;
    int dragTries_ = 0;
    std::string lastBelow_;
    int restFrames_ = 0;
    int waitFrames_ = 0;
    int blocksPlaced_ = 0;
};

}  // namespace Veltro::Granulo::Testing
