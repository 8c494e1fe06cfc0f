/*
 * Shows the remaining moves in three ways: a live counter, a text written once, and a banner
 * switched on and off. Injection either goes ahead or switches the component's object off, and the
 * start methods do nothing without a controller. The counter and the banner subscribe to the
 * controller's WasUpdated and redraw from CurrentMovesAmount, so they hold no count of their own.
 */
#include "game/modes/views/MovesViews.h"

#include <string>

#include "game/modes/moves/MovesController.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

namespace {

// A mode without a move budget hides the moves views.
template <class T>
void InjectOrHide(Engine::Di::Container& container, T& view) {
    // Returning before Inject leaves movesController_ null, the state that the early returns in
    // Start, Prepare and Show check for.
    if (!container.TryResolve<MovesController>()) {
        view.gameObject().SetActive(false);
        return;
    }
    container.Inject(view);
}

}  // namespace

void MovesView::InjectFrom(Engine::Di::Container& container) { InjectOrHide(container, *this); }
void RunOutOfMovesLabel::InjectFrom(Engine::Di::Container& container) { InjectOrHide(container, *this); }
void OutOfMovesBanner::InjectFrom(Engine::Di::Container& container) { InjectOrHide(container, *this); }

void OutOfMovesBanner::Construct(std::shared_ptr<MovesController> movesController) {
    movesController_ = std::move(movesController);
}

void OutOfMovesBanner::Start() {
    if (!movesController_) return;
    // The callback captures this, so the subscription must not outlive the component; OnDestroy
    // drops it. The Refresh below sets the first state without waiting for an update.
    updated_ = movesController_->WasUpdated.Subscribe([this] { Refresh(); });
    Refresh();
}

void OutOfMovesBanner::Refresh() {
    // With 1 move the banner is hidden, with 0 it is shown, and a later rise above 0 hides it
    // again.
    if (Engine::GameObject* shown = banner.Get()) shown->SetActive(movesController_->CurrentMovesAmount <= 0);
}

void MovesView::Construct(std::shared_ptr<MovesController> movesController) {
    movesController_ = std::move(movesController);
}

void MovesView::Prepare() {
    if (!movesController_) return;
    updated_ = movesController_->WasUpdated.Subscribe([this] { UpdateView(); });
    UpdateView();
}

void MovesView::UpdateView() {
    if (Engine::Ui::Text* l = movesLabel.Get()) l->SetText(std::to_string(movesController_->CurrentMovesAmount));
}

void RunOutOfMovesLabel::Construct(std::shared_ptr<MovesController> movesController) {
    movesController_ = std::move(movesController);
}

void RunOutOfMovesLabel::Show() {
    // Only an amount of exactly 0 writes the text; otherwise both labels keep what they show.
    if (!movesController_ || movesController_->CurrentMovesAmount != 0) return;
    for (Engine::Ui::Text* l : {label.Get(), labelBack.Get()})
        if (l) l->SetText(text);
}

}  // namespace Veltro::Granulo
