#pragma once
#include <memory>

#include "game/field/input/GameInput.h"
#include "game/modes/tutorials/LevelTutorial.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine::Ui {
class CanvasGroup;
}

namespace Veltro::Modes {

class DragTutorial;
class SwipeTutorial;
class TapTutorial;

// The control lessons of the first level, after the instructions window closes:
// drag the block sideways, land it with a swipe, rotate it with a tap; then the goal
// panel fades in. Each step listens only to what it waits for.
class ControlTutor final : public LevelTutorial, public Orvane::Core::Injectable<ControlTutor> {
public:
    enum class Step { WaitingForWindow, WaitingForClose, Drag, WaitingForSwipeLanding, Swipe, WaitingForTapLanding,
                      Tap, Done };

    void Construct(std::shared_ptr<ModesOrderController> levelProvider, std::shared_ptr<Granulo::GameInput> gameInput,
                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                   std::shared_ptr<Granulo::FieldProvider> fieldProvider);

    Engine::ObjectRef<SwipeTutorial> swipeTutorial;
    Engine::ObjectRef<DragTutorial> dragTutorial;
    Engine::ObjectRef<TapTutorial> tapTutorial;
    int horizontalMovementRequired = 10;
    Engine::ObjectRef<Engine::Ui::CanvasGroup> goalCanvasGroup;

    // Only in a mode with a falling block to steer: elsewhere the lessons stay off.
    void InjectFrom(Engine::Di::Container& container) override;

    Step CurrentStep() const { return step_; }
    int CurrentHorizontalMovementRequired() const { return currentHorizontalMovementRequired_; }

protected:
    // At its level, when it wakes: the instructions window may open in the same frame as the
    // game window that holds the tutor, before any start step runs.
    void PlayTutor() override;
    void DisableTutor() override;
    void OnDestroy() override;

private:
    void OnWindowOpened(Orvane::Ui::Window& window);
    void StartDragLesson();
    void OnMovedHorizontally();
    void WaitForLanding(Step next);
    void StartSwipeLesson();
    void StartTapLesson();
    void Finish();

    std::shared_ptr<Granulo::GameInput> gameInput_;
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    std::shared_ptr<Granulo::FieldProvider> fieldProvider_;
    Step step_ = Step::WaitingForWindow;
    int currentHorizontalMovementRequired_ = 0;
    // What the current step waits for; replacing it ends the previous wait.
    Engine::EventSubscription waiting_;
};

}  // namespace Veltro::Modes
