#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "framework/core/Injection.h"
#include "framework/utils/Provider.h"
#include "platform/engine/Component.h"

namespace Orvane::Utils {

// A scene component that publishes itself (as TInterface) in its provider when it wakes.
// A subclass may declare its own Construct; it is injected as well.
template <class TSelf, class TInterface = TSelf>
class ProvidedMono : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<IRegistry<TInterface>> registry) { registry_ = std::move(registry); }

    void InjectFrom(Engine::Di::Container& container) override {
        Construct(container.Resolve<IRegistry<TInterface>>());
        if constexpr (HasOwnConstruct()) {
            if (auto* self = dynamic_cast<TSelf*>(this)) container.Inject(*self);
        }
    }

protected:
    void Awake() override {
        auto* self = dynamic_cast<TSelf*>(this);
        if (!self) throw std::bad_cast();
        if (registry_) registry_->Registry(static_cast<TInterface*>(self));
    }

private:
    static constexpr bool HasOwnConstruct() {
        if constexpr (requires { &TSelf::Construct; }) {
            return !std::is_same_v<decltype(&TSelf::Construct), decltype(&ProvidedMono::Construct)>;
        } else {
            return false;
        }
    }

    std::shared_ptr<IRegistry<TInterface>> registry_;
};

}  // namespace Orvane::Utils
