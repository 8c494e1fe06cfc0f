#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "framework/ui/Window.h"
#include "framework/utils/ProvidedMono.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class InputSystem;
namespace Ui {
class Button;
}
}  // namespace Engine

// Scene pieces that nothing in the game creates, calls or relies on.
namespace Veltro::Modes {

class ServicesInitializer final : public Engine::Component {};
class OpenCoinStore final : public Engine::Component {};
class CoinsCompleteMethod final : public Engine::Component {};

class OutOfMovesWindow final : public Orvane::Ui::Window {};
class OutOfMovesCoinsWindow final : public Orvane::Ui::Window {};

// Reads the space key every frame and keeps nothing of it.
class TakeScreenshot final : public Engine::Component {
public:
    void Construct(std::shared_ptr<Engine::InputSystem> input) { input_ = std::move(input); }

protected:
    void Update() override;

private:
    std::shared_ptr<Engine::InputSystem> input_;
};

enum class PopupType { StoreLoading = 0 };

std::string_view ToString(PopupType type);

// A pop-up whose close buttons call Close; opening and closing do nothing.
class Popup : public Engine::Component {
public:
    PopupType type = PopupType::StoreLoading;
    std::vector<Engine::ObjectRef<Engine::Ui::Button>> closeButtons;
    Engine::ObjectRef<Engine::GameObject> popupParent;

    virtual void Open(bool forcePause);
    virtual void Close();

protected:
    void Start() override;

private:
    std::vector<Engine::EventSubscription> clicks_;
};

class PopupsManager final : public Orvane::Utils::ProvidedMono<PopupsManager> {
public:
    std::vector<Engine::ObjectRef<Popup>> popups;

    // Closes the current pop-up, then opens this one with a forced pause.
    void OpenPopup(Popup& popup);
    // The first pop-up of the type; null (and an error logged) when there is none.
    Popup* GetPopupReference(PopupType type) const;
    Popup* CurrentPopup() const { return currentPopup_.Get(); }

private:
    Engine::ObjectRef<Popup> currentPopup_;
};

// A level-complete action pair: the primary and secondary buttons call their actions.
class CompleteWindowMethod : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Button> primaryActionButton;
    Engine::ObjectRef<Engine::Ui::Button> secondaryActionButton;

    virtual void PrimaryAction() = 0;
    virtual void SecondaryAction() = 0;

protected:
    void Start() override;

private:
    Engine::EventSubscription primary_;
    Engine::EventSubscription secondary_;
};

class NoCoinsCompleteMethod final : public CompleteWindowMethod {
public:
    void PrimaryAction() override {}
    void SecondaryAction() override {}
};

}  // namespace Veltro::Modes
