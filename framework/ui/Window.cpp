/*
 * Takes a window through showing, hiding and closing, with the fader's callbacks ending each fade.
 * Event handlers and overrides may destroy the window, so the steps hold an ObjectRef to it and
 * test that before touching members again. isClosing_ is set when a close starts and closed_ when
 * it finishes; neither is reset, so Closing and Closed are raised at most once, whether the end
 * comes through Close or OnDestroy.
 */
#include "framework/ui/Window.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Orvane::Ui {

bool Window::IsPopup() const { return false; }

void Window::Awake() {
    UiFader* fader = GetComponent<UiFader>();
    if (!fader) fader = &gameObject().AddComponent<DefaultFader>();
    fader_ = fader;
}

void Window::Show() {
    if (isClosing_) return;
    gameObject().SetActive(true);
    Engine::ObjectRef<Window> self(this);
    Opening.Raise();
    if (!self) return;
    UiFader* fader = fader_.Get();
    auto finished = [self] {
        Window* w = self.Get();
        // A close that began during the fade-in wins: Opened is not raised and OnWindowOpened is
        // not called.
        if (!w || w->isClosing_) return;
        w->IsHidden = false;
        w->Opened.Raise();
        if (self) self->OnWindowOpened();
    };
    if (fader) {
        fader->FadeIn(finished);
    } else {
        finished();
    }
}

void Window::Hide() {
    IsHidden = true;
    Engine::ObjectRef<Window> self(this);
    auto finished = [self] {
        // Once a close has started, its own fade decides what becomes of the object, so a late
        // fade-out from Hide leaves it active.
        if (self && !self->isClosing_) self->gameObject().SetActive(false);
    };
    if (UiFader* fader = fader_.Get()) {
        fader->FadeOut(finished);
    } else {
        finished();
    }
}

void Window::Close() {
    if (isClosing_) return;
    isClosing_ = true;
    Engine::ObjectRef<Window> self(this);
    BeforeClosing();
    if (!self) return;
    Closing.Raise();
    if (!self) return;
    UiFader* fader = fader_.Get();
    if (!fader) {
        // The fader is gone: nothing would ever finish the fade, so finish here.
        FinishClose(true);
        return;
    }
    fader->FadeOut([self] {
        if (Window* w = self.Get()) w->FinishClose(true);
    });
}

void Window::FinishClose(bool destroyObject) {
    if (closed_) return;
    // Set before Closed is raised, so a handler that destroys the window can't make OnDestroy
    // finish the close again.
    closed_ = true;
    Engine::ObjectRef<Window> self(this);
    // A local copy, because the member may be gone by the time the Closed handlers return.
    Engine::TaskCompletionSource<void> tcs = tcs_;
    Closed.Raise();
    tcs.TrySetResult();
    if (destroyObject && self && !self->gameObject().destroyQueued()) Engine::Destroy(self->gameObject());
}

void Window::OnDestroy() {
    // Destroyed without a finished close (scene unloaded, fader lost): end the close here.
    if (closed_) return;
    if (!isClosing_) {
        isClosing_ = true;
        Closing.Raise();
    }
    // The object is already being destroyed, so only the event and the task remain to be finished.
    FinishClose(false);
}

void Window::ShowWithOptions(std::shared_ptr<IWindowOptions>) {
    Engine::Log::Error("Window " + gameObject().name() + " can't parse any options, use Window<T> instead");
}

}  // namespace Orvane::Ui
