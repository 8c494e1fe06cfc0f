#include "framework/saves/SaveablesRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Orvane::Saves {

void Detail::LogDeserializeError(const std::exception& error) {
    Engine::Log::Error(std::string("Error during deserializing: ") + error.what());
}

bool SaveInjector::Add(const std::string& id, std::unique_ptr<SaveComponentInjector> injector,
                       const std::string& typeName) {
    if (injectors_.count(id) != 0) {
        Engine::Log::Error("Trying to add duplicate injector: " + typeName + ", ignoring");
        return false;
    }
    injectors_.emplace(id, std::move(injector));
    return true;
}

const SaveComponentInjector& SaveInjector::Find(const ISaveable<>& saveable) const {
    const auto it = injectors_.find(saveable.SaveId());
    if (it == injectors_.end())
        throw std::runtime_error("No save injector found for type " + saveable.SaveId() +
                                 " - probably, you forget to register type");
    return *it->second;
}

bool SaveInjector::TryInjectSaves(const SaveModel& save, ISaveable<>& saveable, std::chrono::system_clock::time_point) {
    const SaveComponentInjector& injector = Find(saveable);
    if (const ISaveComponent* record = save.Find(saveable.SaveId())) return injector.TryInject(*record, saveable);
    saveable.PrepareInitial();
    return true;
}

std::shared_ptr<const ISaveComponent> SaveInjector::GetSave(const ISaveable<>& saveable) const {
    auto record = Find(saveable).ExtractSave(saveable);
    if (!record) throw std::runtime_error("Null came from " + saveable.SaveId());
    return record;
}

void SaveablesRegistry::Add(ISaveable<void>& saveable, SaveRecordType type, InjectorRegistration registerInjector) {
    const std::string id = saveable.SaveId();
    if (!registerInjector(*saveInjector_, id)) return;
    types_.insert_or_assign(id, std::move(type));
    saveables_.push_back(&saveable);
}

void SaveablesRegistry::Unregister(const ISaveable<void>& saveable, const std::string& id) {
    const auto it = std::find(saveables_.begin(), saveables_.end(), &saveable);
    if (it == saveables_.end()) return;
    saveables_.erase(it);
    types_.erase(id);
    saveInjector_->Remove(id);
}

}  // namespace Orvane::Saves
