#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "framework/ui/WindowCreator.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/ui/Selectable.h"

namespace Orvane::Ui {

// Opens TWindow when the button on the same object is pressed.
template <class TWindow>
class WindowOpener : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<WindowCreator> creator) { windowCreator_ = std::move(creator); }
    void InjectFrom(Engine::Di::Container& container) override { Construct(container.Resolve<WindowCreator>()); }

    // Options to open the window with; none unless a subclass supplies them.
    virtual std::shared_ptr<IWindowOptions> Options() const { return nullptr; }

protected:
    void Awake() override {
        auto* button = GetComponent<Engine::Ui::Button>();
        if (!button) return;
        click_ = button->onClick.Subscribe([this] { Open(); });
    }

private:
    void Open() {
        if (!windowCreator_) return;
        if (auto options = Options()) {
            windowCreator_->CreateWindowWithOptions<TWindow>(std::move(options), UiRootType::Local);
        } else {
            windowCreator_->CreateWindow<TWindow>();
        }
    }

    std::shared_ptr<WindowCreator> windowCreator_;
    Engine::EventSubscription click_;
};

}  // namespace Orvane::Ui
