#pragma once
#include <memory>

#include "platform/core/Object.h"

namespace Orvane::Utils {

// The object published by a scene component, or null before it registers.
template <class T>
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual T* Instance() const = 0;
};

template <class T>
class IRegistry {
public:
    virtual ~IRegistry() = default;
    virtual void Registry(T* instance) = 0;
};

// Bind as one single under both interfaces: the publisher and the readers share it.
// The last registration wins. An engine object reads null once it is destroyed.
template <class T>
class Provider final : public IProvider<T>, public IRegistry<T> {
public:
    T* Instance() const override {
        if (life_ && !life_->alive) return nullptr;
        return instance_;
    }

    void Registry(T* instance) override {
        instance_ = instance;
        life_.reset();
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* object = dynamic_cast<const Engine::Object*>(instance)) life_ = object->Life();
        }
    }

private:
    T* instance_ = nullptr;
    std::shared_ptr<const Engine::ObjectLife> life_;
};

}  // namespace Orvane::Utils
