#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveRecord.h"
#include "platform/di/Container.h"

namespace Orvane::Saves {

// Every saveable of the run, in registration order, and the record type of each save id.
class ISaveablesRegistry {
public:
    virtual ~ISaveablesRegistry() = default;
    virtual const std::vector<ISaveable<void>*>& Saveables() const = 0;
    virtual const std::map<std::string, SaveRecordType>& SaveablesTypes() const = 0;

    // A second saveable under a taken id is refused with an error.
    template <class T>
    void Register(ISaveable<void>& saveable) {
        Add(saveable, RecordTypeOf<T>(), [](ISaveInjector& injector, const std::string& id) {
            return RegisterInjector<T>(injector, id);
        });
    }
    // Takes the saveable (compared by address) and its id off the lists.
    virtual void Unregister(const ISaveable<void>& saveable, const std::string& id) = 0;

protected:
    using InjectorRegistration = bool (*)(ISaveInjector&, const std::string&);
    virtual void Add(ISaveable<void>& saveable, SaveRecordType type, InjectorRegistration registerInjector) = 0;

private:
    template <class T>
    static bool RegisterInjector(ISaveInjector& injector, const std::string& id) {
        return injector.template Register<T>(id);
    }
};

class SaveablesRegistry final : public ISaveablesRegistry {
public:
    using Inject = Engine::Di::Deps<ISaveInjector>;
    explicit SaveablesRegistry(std::shared_ptr<ISaveInjector> saveInjector) : saveInjector_(std::move(saveInjector)) {}

    const std::vector<ISaveable<void>*>& Saveables() const override { return saveables_; }
    const std::map<std::string, SaveRecordType>& SaveablesTypes() const override { return types_; }
    void Unregister(const ISaveable<void>& saveable, const std::string& id) override;

protected:
    void Add(ISaveable<void>& saveable, SaveRecordType type, InjectorRegistration registerInjector) override;

private:
    std::shared_ptr<ISaveInjector> saveInjector_;
    std::map<std::string, SaveRecordType> types_;
    std::vector<ISaveable<void>*> saveables_;
};

}  // namespace Orvane::Saves
