#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
namespace Ui {
class Text;
}
}  // namespace Engine
namespace Orvane::Wallet {
class IWallet;
}

namespace Veltro::Granulo {

// The endless button's entry price, computed at start: free, a "Survival" ticket with the
// ticket balance, or the coin price. The charging is the home window's.
class EndlessButtonSetup : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::GameObject> freeIcon;
    Engine::ObjectRef<Engine::Ui::Text> freeAmount;
    Engine::ObjectRef<Engine::GameObject> paidIcon;
    Engine::ObjectRef<Engine::Ui::Text> paidAmount;
    Engine::ObjectRef<Engine::GameObject> controlButton;

    // The remote coin price; 0 without the remote item.
    static int SurvivalPrice();
    void Refresh();

protected:
    void Start() override { Refresh(); }

private:
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
};

}  // namespace Veltro::Granulo
