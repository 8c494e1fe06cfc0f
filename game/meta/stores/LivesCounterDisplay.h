#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"

namespace Engine {
class GameObject;
namespace Ui {
class Image;
class Text;
}
}  // namespace Engine
namespace Orvane::Wallet {
class IWallet;
struct TransactionCompleted;
}  // namespace Orvane::Wallet

namespace Veltro::Granulo {

// Named bool parameters of an animation.
class BoolAnimator : public Engine::Component {
public:
    virtual void SetBool(const std::string& parameter, bool value) = 0;
    virtual bool GetBool(const std::string& parameter) const = 0;
};

// One heart: full, just lost or empty, by whichever of its three parameters is on.
class HeartLook : public BoolAnimator {
public:
    Engine::ObjectRef<Engine::Ui::Image> image;
    std::string fullParameter = "Full";
    std::string loseParameter = "Lose";
    std::string emptyParameter = "Empty";
    Engine::Color fullColor{1.0f, 0.37f, 0.38f, 1.0f};
    Engine::Color lostColor{1.0f, 0.37f, 0.38f, 0.45f};
    Engine::Color emptyColor{0.6f, 0.63f, 0.72f, 0.35f};

    void SetBool(const std::string& parameter, bool value) override;
    bool GetBool(const std::string& parameter) const override;

private:
    void Apply();

    std::map<std::string, bool> parameters_;
};

// The hearts row for up to five lives, or the six-or-more view. Follows the "Life" balance.
class LivesCouterDisplayController : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                   Engine::Di::Optional<Engine::SignalBus> signalBus);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::GameObject> fiveOrLessLives;
    Engine::ObjectRef<Engine::GameObject> sixOrMoreLives;
    // Optional: the balance beside the six-or-more view.
    Engine::ObjectRef<Engine::Ui::Text> sixOrMoreAmount;
    std::string loseBool = "Lose";
    std::string emptyBool = "Empty";
    std::string fullBool = "Full";
    // One per heart, in order.
    std::vector<Engine::ObjectRef<BoolAnimator>> animatorsList;

    void Refresh();
    // Hearts up to the balance full, the next one lost, the rest empty.
    void LivesCounterAnimations();

protected:
    void Start() override;
    void OnDestroy() override { transactions_.Reset(); }

private:
    int Lives() const;

    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::SignalSubscription transactions_;
};

}  // namespace Veltro::Granulo
