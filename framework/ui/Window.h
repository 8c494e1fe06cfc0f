#pragma once
#include <memory>

#include "framework/ui/UiElement.h"
#include "framework/ui/UiFader.h"
#include "framework/ui/WindowOptions.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"

namespace Orvane::Ui {

// Base of every window: shown and hidden through its fader; a close fades out, raises
// Closing and Closed, completes CloseTask and destroys the window's object.
class Window : public UiElement {
public:
    Engine::Event<> Opening;
    Engine::Event<> Opened;
    Engine::Event<> Closing;
    Engine::Event<> Closed;

    virtual bool IsPopup() const;
    virtual void Show();
    virtual void Hide();
    virtual void Close();
    // A plain window takes no options: logs an error and shows nothing.
    virtual void ShowWithOptions(std::shared_ptr<IWindowOptions> options);

    Engine::Task<void> CloseTask() const { return tcs_.Task(); }
    bool IsClosing() const { return isClosing_; }
    UiFader* Fader() const { return fader_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnWindowOpened() {}
    virtual void BeforeClosing() {}

private:
    void FinishClose(bool destroyObject);

    Engine::ObjectRef<UiFader> fader_;
    Engine::TaskCompletionSource<void> tcs_;
    bool isClosing_ = false;
    bool closed_ = false;
};

}  // namespace Orvane::Ui
