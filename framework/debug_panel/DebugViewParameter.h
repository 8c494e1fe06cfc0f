#pragma once
#include <utility>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Orvane::DebugPanel {

// A view whose look follows one debug value.
template <class TValue>
class DebugViewParameter : public Engine::Component {
public:
    virtual void ApplyValue(TValue value) = 0;
};

// Keeps the value and applies it to the view registered last, now and on every change.
template <class TInstance, class TValue>
class DebugViewParameterController {
public:
    explicit DebugViewParameterController(TValue initial) : value_(std::move(initial)) {}

    void SetInstance(TInstance* instance) {
        instance_ = instance;
        Apply();
    }
    void SetNewAlpha(TValue value) {
        value_ = std::move(value);
        Apply();
    }
    const TValue& Value() const { return value_; }
    TInstance* Instance() const { return instance_.Get(); }

private:
    void Apply() {
        if (auto* instance = instance_.Get()) instance->ApplyValue(value_);
    }

    Engine::ObjectRef<TInstance> instance_;
    TValue value_;
};

}  // namespace Orvane::DebugPanel
