#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "framework/saves/Saveable.h"
#include "platform/di/Container.h"

namespace Engine {
class IClock;
}

namespace Veltro::Granulo {

// The refill clock, saved under "LifeTimer": the moment the next period counts from.
class LifeTimerSave : public Orvane::Saves::SelfSaveableComponent<LifeTimerSave> {
public:
    static constexpr const char* Id = "LifeTimer";

    // Without a clock bound the system clock is used.
    void Construct(std::shared_ptr<Orvane::Saves::ISaveablesRegistry> registry,
                   Engine::Di::Optional<Engine::IClock> clock);

    std::string SaveId() const override { return Id; }
    // A new player's clock starts now.
    void PrepareInitial() override;

    template <class V>
    void Visit(V& v) {
        v("LastTimeGettingMoreLives", LastTimeGettingMoreLives);
    }

    std::chrono::system_clock::time_point LastTimeGettingMoreLives{};

private:
    std::shared_ptr<Engine::IClock> clock_;
};

}  // namespace Veltro::Granulo
