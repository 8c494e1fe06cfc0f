#include "game/modes/views/MovesViews.h"

#include <string>

#include "game/modes/moves/MovesController.h"
#include "platform/di/Container.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

void MovesView::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void RunOutOfMovesLabel::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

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
    if (!movesController_ || movesController_->CurrentMovesAmount != 0) return;
    for (Engine::Ui::Text* l : {label.Get(), labelBack.Get()})
        if (l) l->SetText(text);
}

}  // namespace Veltro::Granulo
