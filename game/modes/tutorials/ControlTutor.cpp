/*
 * Teaches the controls as a chain of steps, each started by the event that ends the one before:
 * the instructions window opens and closes, the block is dragged, lands, is swiped, lands again
 * and is rotated. One subscription, waiting_, carries the whole chain, so moving on also stops
 * listening to the previous event. The hints are optional references: a missing one is skipped and
 * its step still waits for the player's action. The goal panel is hidden at the start and fades in
 * at the end.
 */
#include "game/modes/tutorials/ControlTutor.h"

#include "game/field/input/GameInput.h"
#include "game/field/model/Field.h"
#include "game/modes/tutorials/HandTutorials.h"
#include "game/modes/tutorials/InstructionWindowGranulo.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/CanvasGroup.h"

namespace Veltro::Modes {
namespace {

constexpr float GoalFadeTime = 0.3f;

}  // namespace

void ControlTutor::Construct(std::shared_ptr<ModesOrderController> levelProvider,
                             std::shared_ptr<Granulo::GameInput> gameInput,
                             std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                             std::shared_ptr<Granulo::FieldProvider> fieldProvider) {
    LevelTutorial::Construct(std::move(levelProvider));
    gameInput_ = std::move(gameInput);
    windowCreator_ = std::move(windowCreator);
    fieldProvider_ = std::move(fieldProvider);
}

void ControlTutor::InjectFrom(Engine::Di::Container& container) {
    // GameInput marks a mode that can be taught. Without it the object is turned off and injection
    // is skipped, so the members that the lessons use without null checks stay empty.
    if (!container.TryResolve<Granulo::GameInput>()) {
        gameObject().SetActive(false);
        return;
    }
    Injectable<ControlTutor>::InjectFrom(container);
}

void ControlTutor::DisableTutor() { gameObject().SetActive(false); }

void ControlTutor::PlayTutor() {
    step_ = Step::WaitingForWindow;
    waiting_ = windowCreator_->NewWindowOpened.Subscribe([this](Orvane::Ui::Window& w) { OnWindowOpened(w); });
    // Hidden from the start, so that the fade in Finish has something to bring back.
    if (Engine::Ui::CanvasGroup* goal = goalCanvasGroup.Get()) goal->SetAlpha(0.0f);
}

// The handlers capture a raw this, so the subscription must end with the object.
void ControlTutor::OnDestroy() { waiting_.Reset(); }

void ControlTutor::OnWindowOpened(Orvane::Ui::Window& window) {
    // Other windows may open first; they leave the subscription in place and the wait goes on.
    if (!dynamic_cast<InstructionWindowGranulo*>(&window)) return;
    step_ = Step::WaitingForClose;
    waiting_ = window.Closed.Subscribe([this] { StartDragLesson(); });
}

void ControlTutor::StartDragLesson() {
    step_ = Step::Drag;
    // Counting starts with the lesson, so moves made before it do not count.
    currentHorizontalMovementRequired_ = 0;
    if (DragTutorial* drag = dragTutorial.Get()) drag->Show();
    waiting_ = fieldProvider_->Field->BlockMovedHorizontally.Subscribe([this] { OnMovedHorizontally(); });
}

void ControlTutor::OnMovedHorizontally() {
    // Counts events, not distance. With the default of 10, the first nine moves return here and
    // the tenth goes on.
    if (++currentHorizontalMovementRequired_ < horizontalMovementRequired) return;
    if (DragTutorial* drag = dragTutorial.Get()) drag->Hide();
    WaitForLanding(Step::WaitingForSwipeLanding);
}

// Puts a landing between two lessons, so the next hint does not appear until a block has come
// down. The step passed in also picks the lesson that follows: WaitingForSwipeLanding leads to the
// swipe, the other value in use, WaitingForTapLanding, to the tap.
void ControlTutor::WaitForLanding(Step next) {
    step_ = next;
    waiting_ = fieldProvider_->Field->BlockLanded.Subscribe([this, next](Granulo::Block&) {
        if (next == Step::WaitingForSwipeLanding)
            StartSwipeLesson();
        else
            StartTapLesson();
    });
}

void ControlTutor::StartSwipeLesson() {
    step_ = Step::Swipe;
    if (SwipeTutorial* swipe = swipeTutorial.Get()) swipe->Show();
    waiting_ = gameInput_->BlockWasSwiped.Subscribe([this] {
        if (SwipeTutorial* swipe = swipeTutorial.Get()) swipe->Hide();
        WaitForLanding(Step::WaitingForTapLanding);
    });
}

void ControlTutor::StartTapLesson() {
    step_ = Step::Tap;
    if (TapTutorial* tap = tapTutorial.Get()) tap->Show();
    // The lesson ends on an actual rotation of the block, not on the tap itself.
    waiting_ = fieldProvider_->Field->BlockWasRotated.Subscribe([this] { Finish(); });
}

void ControlTutor::Finish() {
    step_ = Step::Done;
    // No further wait replaces this one, so it is ended by hand; otherwise each later rotation
    // would run Finish again.
    waiting_.Reset();
    if (TapTutorial* tap = tapTutorial.Get()) tap->Hide();
    if (Engine::Ui::CanvasGroup* goal = goalCanvasGroup.Get()) {
        Engine::Tweens::Fade([goal] { return goal->alpha(); }, [goal](float a) { goal->SetAlpha(a); }, 1.0f,
                             GoalFadeTime)
            .SetTarget(*goal);
    }
}

}  // namespace Veltro::Modes
