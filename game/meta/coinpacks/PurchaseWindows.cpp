/*
 * Opens the windows of a store purchase through the window creator. Only the loading window is
 * handed back, as a handle, because the purchase code has to close it later.
 */
#include "game/meta/coinpacks/PurchaseWindows.h"

#include "framework/ui/WindowCreator.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

namespace {

class OpenWindow final : public IOpenWindow {
public:
    explicit OpenWindow(Orvane::Ui::Window& window) : window_(&window) {}
    void Close() override {
        // The window may have gone or begun closing by itself; both cases are skipped, so Close
        // can be called repeatedly.
        if (auto* window = window_.Get(); window && !window->IsClosing()) window->Close();
    }

private:
    Engine::ObjectRef<Orvane::Ui::Window> window_;
};

}  // namespace

void PaymentFailedWindow::SetErrorLabel(Engine::Ui::Text& label) { errorText_ = Engine::ObjectRef<Engine::Ui::Text>(&label); }

void PaymentFailedWindow::SetErrorText(const std::string& text) {
    // Without a label the text is dropped, not kept for a label set later.
    if (auto* label = errorText_.Get()) label->SetText(text);
}

std::string PaymentFailedWindow::ErrorText() const {
    const auto* label = errorText_.Get();
    return label ? label->text() : std::string();
}

std::shared_ptr<IOpenWindow> PurchaseWindows::OpenLoading() {
    return std::make_shared<OpenWindow>(windowCreator_->CreateWindow<LoadingPurchaseWindow>());
}

void PurchaseWindows::OpenComplete() { windowCreator_->CreateWindow<PurchaseCompleteWindow>(); }

void PurchaseWindows::OpenFailed(const std::string& errorText) {
    // The label must already be set when CreateWindow returns, or the reason is not shown.
    windowCreator_->CreateWindow<PaymentFailedWindow>().SetErrorText(errorText);
}

}  // namespace Veltro::Granulo
