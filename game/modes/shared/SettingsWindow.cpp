/*
 * Ties the settings window's lifetime to the pause state and to saving. Injection supplies the
 * scheduler and the pause controller; Awake then pauses the game and listens for the close button,
 * and closing resumes the game and schedules a save. The holdsLock_ flag joins these paths:
 * whichever of closing and destruction comes first gives the pause back, and the other finds
 * nothing to do.
 */
#include "game/modes/shared/SettingsWindow.h"

#include <algorithm>

#include "framework/feedbacks/SettingsToggle.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Modes {
namespace {

template <class T>
void InjectToggles(Engine::Di::Container& container, Engine::GameObject& root) {
    std::vector<T*> toggles;
    root.GetComponentsInChildren(toggles, true);
    for (T* toggle : toggles) container.Inject(*toggle);
}

}  // namespace

void SettingsWindow::Construct(std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                               std::shared_ptr<Granulo::PauseController> pauseController) {
    saveScheduler_ = std::move(saveScheduler);
    pauseController_ = std::move(pauseController);
}

// The window is injected first, then each toggle type by its own search, so a new kind of toggle
// needs its own line here.
void SettingsWindow::InjectFrom(Engine::Di::Container& container) {
    container.Inject(*this);
    InjectToggles<Orvane::Feedbacks::SoundSettingsToggle>(container, gameObject());
    InjectToggles<Orvane::Feedbacks::MusicSettingsToggle>(container, gameObject());
    InjectToggles<Orvane::Feedbacks::VibroSettingsToggle>(container, gameObject());
}

void SettingsWindow::Awake() {
    Window::Awake();
    // Without a controller nothing is paused and holdsLock_ stays false. ReleaseLock relies on
    // this: a set flag means pauseController_ is not null.
    if (pauseController_) {
        pauseController_->SetIsPaused(true);
        holdsLock_ = true;
    }
    if (Engine::Ui::Button* button = closeButton.Get())
        closeClick_ = button->onClick.Subscribe([self = Engine::ObjectRef<SettingsWindow>(this)] {
            if (SettingsWindow* w = self.Get()) w->Close();
        });
}

void SettingsWindow::BeforeClosing() {
    Window::BeforeClosing();
    ReleaseLock();
    if (saveScheduler_) saveScheduler_->ScheduleSave();
}

// Destroyed without a close (its scene unloaded): the lock must not outlive the window.
void SettingsWindow::OnDestroy() {
    ReleaseLock();
    Window::OnDestroy();
}

void SettingsWindow::ReleaseLock() {
    if (!holdsLock_) return;
    // Cleared before the call, so a second release, such as OnDestroy after BeforeClosing, returns
    // early and cannot unpause a game that something else has paused since.
    holdsLock_ = false;
    pauseController_->SetIsPaused(false);
}

void SettingsWindow::DisableUnwantedObjects(const std::vector<SettingsObjects>& unwanted) {
    for (const ObjectState& state : objects) {
        if (std::find(unwanted.begin(), unwanted.end(), state.objectType) == unwanted.end()) continue;
        Engine::GameObject* parent = state.objectParent.Get();
        // A section that is already inactive is skipped, so repeated calls take its height off
        // only once. With a height of 230, a 1440 card becomes 1210 on the first call and stays
        // there on the next.
        if (!parent || !parent->activeSelf()) continue;
        parent->SetActive(false);
        for (const auto& rect : shrinking) {
            if (Engine::Ui::RectTransform* r = rect.Get())
                r->SetSizeDelta({r->sizeDelta().x, r->sizeDelta().y - state.height});
        }
    }
}

}  // namespace Veltro::Modes
