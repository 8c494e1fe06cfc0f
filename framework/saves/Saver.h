#pragma once
#include <memory>

#include "framework/saves/SaveData.h"
#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "framework/saves/Serialization.h"
#include "platform/clock/Clock.h"

namespace Orvane::Saves {

class ISaver {
public:
    virtual ~ISaver() = default;
    // Applies to the saveables registered now, in registration order. Throws
    // "Could not insert into {0}" when a record fails to deserialize.
    virtual void LoadFromSave(const SaveData& saveData) = 0;
    // A save of every saveable, each record copied now (main thread).
    virtual std::shared_ptr<const SaveData> CreateSave() = 0;
};

class Saver final : public ISaver {
public:
    using Inject = Engine::Di::Deps<ISaveablesRegistry, ISaveInjector, Engine::IClock, SerializationVersion>;
    Saver(std::shared_ptr<ISaveablesRegistry> registry, std::shared_ptr<ISaveInjector> injector,
          std::shared_ptr<Engine::IClock> clock, std::shared_ptr<SerializationVersion> version);

    void LoadFromSave(const SaveData& saveData) override;
    std::shared_ptr<const SaveData> CreateSave() override;

private:
    std::shared_ptr<ISaveablesRegistry> registry_;
    std::shared_ptr<ISaveInjector> injector_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<SerializationVersion> version_;
};

}  // namespace Orvane::Saves
