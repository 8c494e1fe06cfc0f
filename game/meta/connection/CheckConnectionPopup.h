#pragma once
#include <memory>

#include "framework/utils/ProvidedMono.h"
#include "platform/core/Event.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Engine::Ui {
class Button;
}

namespace Orvane::Input {
class IInputProvider;
}

namespace Veltro::Granulo {

class ConnectionChecker;

// The blocking offline popup. It starts hidden; while shown, pointer input is off.
class CheckConnectionPopup : public Orvane::Utils::ProvidedMono<CheckConnectionPopup> {
public:
    void Construct(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                   std::shared_ptr<ConnectionChecker> connectionChecker);

    void Open();
    void Close();
    // The button's handler: closes the popup once the device is connected.
    void TryCloseWindow();

    bool IsShown() const;
    // The button that closes the popup.
    void SetButton(Engine::Ui::Button& button);

protected:
    void Awake() override;

private:
    std::shared_ptr<Orvane::Input::IInputProvider> inputProvider_;
    std::shared_ptr<ConnectionChecker> connectionChecker_;
    Engine::EventSubscription buttonClick_;
};

// The popup's template: a dimmed backdrop and a rounded card with an offline icon, a title,
// a line of text and a retry button wired to TryCloseWindow. Sprites may be null (plain quads).
Engine::GameObject& BuildCheckConnectionPopup(Engine::Transform* parent, Engine::SpriteRegistry* sprites);

}  // namespace Veltro::Granulo
