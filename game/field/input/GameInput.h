#pragma once
#include <memory>
#include <vector>

#include "framework/input/CustomInputSettings.h"
#include "framework/input/IInputProvider.h"
#include "game/field/input/GameInputBlocker.h"
#include "game/field/input/GameScreen.h"
#include "game/field/model/Field.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/update/PauseController.h"
#include "platform/core/Event.h"
#include "platform/signals/SignalBus.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// Touch control of the falling block: a sideways drag moves it column by column
// under the finger, a tap rotates it, a downward swipe begun while this block fell
// drops it, and touching slows it down. Subscribed from each level's start to its
// ending.
class GameInput {
public:
    GameInput(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider, std::shared_ptr<FieldProvider> fieldProvider,
              std::shared_ptr<Engine::SignalBus> signalBus, const Orvane::Input::CustomInputSettings& settings,
              std::shared_ptr<FieldUpdater> fieldUpdater, std::shared_ptr<PauseController> pauseController,
              std::shared_ptr<const IGameScreen> screen, std::shared_ptr<IInputBlockerTest> blockers);
    ~GameInput();
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    // Follows LevelStarted of the signal bus (when there is one).
    void Initialize();
    void OnLevelStarted();
    void OnLevelEnding();
    void CalculateConstants();
    // The drag-down boost: a finger more than 2% of the screen height below the drag
    // origin turns the extra speed on; otherwise it is off and the origin follows the
    // finger. No gesture is routed here.
    void ProcessVerticalInput(float y);

    Block* CurrentBlock() const;
    int CurrentBlockXPosition() const;
    float LineSize() const { return lineSize_; }

    // Gate of the sideways drag; taps and swipes ignore it.
    bool IsEnabled = false;
    Tools::Event<> BlockWasSwiped;

private:
    Field* CurrentField() const;
    void PointerDown();
    void PointerUp();
    void NewBlock();
    void Tap(Engine::Vector2 position);
    void SwipeDone(const Orvane::Input::Swipe& swipe);
    void DragStarted(const Orvane::Input::Drag& drag);
    void Dragged(const Orvane::Input::Drag& drag);
    void ProcessHorizontalInput(float x);
    void ResetDrag(float x);
    void MoveTo(int target);

    std::shared_ptr<Orvane::Input::IInputProvider> inputProvider_;
    std::shared_ptr<FieldProvider> fieldProvider_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Orvane::Input::CustomInputSettings settings_;
    std::shared_ptr<FieldUpdater> fieldUpdater_;
    std::shared_ptr<PauseController> pauseController_;
    std::shared_ptr<const IGameScreen> screen_;
    std::shared_ptr<IInputBlockerTest> blockers_;

    int lastBlockXPosition_ = 0;
    int startBlockXPosition_ = 0;
    Engine::Vector2 origin_;  // the drag origin in screen pixels
    float lineSize_ = 1.0f;
    std::weak_ptr<Block> fingerDownBlock_;
    float swipeAngle_ = 1.0f;  // cosine

    Engine::SignalSubscription levelStarted_;
    std::vector<Engine::EventSubscription> inputSubscriptions_;
    std::vector<Engine::EventSubscription> fieldSubscriptions_;
};

}  // namespace Veltro::Granulo
