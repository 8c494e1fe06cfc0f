#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/EventSystem.h"

namespace Orvane::Ui {

// Base of the framework's UI components: takes pointer clicks and says whether it blocks input.
class UiElement : public Engine::Component, public Engine::Ui::IPointerClickHandler {
public:
    bool IsHidden = false;

    void OnPointerClick(Engine::Ui::PointerEventData& data) override;
    virtual bool IsBlockingInput() const;
};

}  // namespace Orvane::Ui
