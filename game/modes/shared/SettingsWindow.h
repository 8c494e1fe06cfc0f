#pragma once
#include <memory>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/saves/SaveContext.h"
#include "framework/ui/Window.h"
#include "game/field/update/PauseController.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
namespace Ui {
class Button;
class RectTransform;
}
}  // namespace Engine

namespace Veltro::Modes {

// The settings window: the game is paused while it is open and saved when it closes.
// Its sound, music and vibration toggles are settings toggles of its template.
class SettingsWindow : public Orvane::Ui::Window, public Orvane::Core::IInjectable {
public:
    enum class SettingsObjects { Home = 0 };

    // A section of the window that may be hidden.
    struct ObjectState {
        SettingsObjects objectType = SettingsObjects::Home;
        Engine::ObjectRef<Engine::GameObject> objectParent;
        // The room the section takes in the card; a hidden section gives it back.
        float height = 0.0f;
        bool Compare(SettingsObjects type) const { return objectType == type; }
    };

    void Construct(std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                   std::shared_ptr<Granulo::PauseController> pauseController);
    // Itself, then the settings toggles of its tree.
    void InjectFrom(Engine::Di::Container& container) override;

    std::vector<ObjectState> objects;
    Engine::ObjectRef<Engine::Ui::Button> closeButton;
    // Shrink by the height of each hidden section (the card and its shadow).
    std::vector<Engine::ObjectRef<Engine::Ui::RectTransform>> shrinking;

    // Deactivates the section of every listed type.
    void DisableUnwantedObjects(const std::vector<SettingsObjects>& unwanted);
    bool HoldsPauseLock() const { return holdsLock_; }

protected:
    void Awake() override;
    void BeforeClosing() override;
    void OnDestroy() override;

private:
    void ReleaseLock();

    std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler_;
    std::shared_ptr<Granulo::PauseController> pauseController_;
    Engine::EventSubscription closeClick_;
    bool holdsLock_ = false;
};

}  // namespace Veltro::Modes
