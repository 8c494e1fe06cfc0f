#pragma once
#include <memory>
#include <string>

#include "framework/ui/Window.h"
#include "platform/core/Object.h"

namespace Orvane::Ui {
class WindowCreator;
}
namespace Engine::Ui {
class Text;
}

namespace Veltro::Granulo {

// Shown while a store purchase runs.
class LoadingPurchaseWindow : public Orvane::Ui::Window {};
class PurchaseCompleteWindow : public Orvane::Ui::Window {};

class PaymentFailedWindow : public Orvane::Ui::Window {
public:
    void SetErrorLabel(Engine::Ui::Text& label);
    void SetErrorText(const std::string& text);
    // The reason shown; empty without a label.
    std::string ErrorText() const;

private:
    Engine::ObjectRef<Engine::Ui::Text> errorText_;
};

// An open window that may close itself meanwhile.
class IOpenWindow {
public:
    virtual ~IOpenWindow() = default;
    // Nothing when it is already gone.
    virtual void Close() = 0;
};

// The windows of a store purchase.
class IPurchaseWindows {
public:
    virtual ~IPurchaseWindows() = default;
    virtual std::shared_ptr<IOpenWindow> OpenLoading() = 0;
    virtual void OpenComplete() = 0;
    virtual void OpenFailed(const std::string& errorText) = 0;
};

class PurchaseWindows final : public IPurchaseWindows {
public:
    explicit PurchaseWindows(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator)
        : windowCreator_(std::move(windowCreator)) {}

    std::shared_ptr<IOpenWindow> OpenLoading() override;
    void OpenComplete() override;
    void OpenFailed(const std::string& errorText) override;

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
};

}  // namespace Veltro::Granulo
