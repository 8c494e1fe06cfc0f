#pragma once
#include <memory>
#include <tuple>
#include <vector>

#include "platform/di/Kernel.h"

namespace Veltro::Tools {

// Ends its tick registration when destroyed.
class TickRegistration {
public:
    struct Entry {
        Engine::Di::ITickable* target = nullptr;
        bool removed = false;
    };

    TickRegistration() = default;
    explicit TickRegistration(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    TickRegistration(TickRegistration&&) noexcept = default;
    TickRegistration& operator=(TickRegistration&& other) noexcept;
    TickRegistration(const TickRegistration&) = delete;
    TickRegistration& operator=(const TickRegistration&) = delete;
    ~TickRegistration() { Reset(); }

    void Reset();

private:
    std::shared_ptr<Entry> entry_;
};

// Ticks objects made at run time (transient bindings) along with the container's kernel.
class ITickManager {
public:
    virtual ~ITickManager() = default;
    // Ticked from the next kernel tick on, while the registration lives.
    [[nodiscard]] virtual TickRegistration Add(Engine::Di::ITickable& tickable) = 0;
};

// Bind with BindInterfacesTo<TickManager>().AsSingle(): the kernel ticks it and it ticks
// what was added, in the order added.
class TickManager final : public ITickManager, public Engine::Di::ITickable {
public:
    using Contracts = std::tuple<ITickManager>;

    TickRegistration Add(Engine::Di::ITickable& tickable) override;
    void Tick() override;
    std::size_t Count() const;

private:
    std::vector<std::shared_ptr<TickRegistration::Entry>> entries_;
    int ticking_ = 0;  // walks under way; ended entries are dropped outside them
};

}  // namespace Veltro::Tools
