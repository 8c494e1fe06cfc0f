#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/saves/SaveModel.h"
#include "framework/saves/ISaveable.h"
#include "platform/di/TypeName.h"

namespace Orvane::Saves {

// Moves records of one type between saves and saveables.
class SaveComponentInjector {
public:
    virtual ~SaveComponentInjector() = default;
    // False when Deserialize threw (the error is logged).
    virtual bool TryInject(const ISaveComponent& record, ISaveable<>& target) const = 0;
    virtual std::shared_ptr<const ISaveComponent> ExtractSave(const ISaveable<>& source) const = 0;
};

namespace Detail {
void LogDeserializeError(const std::exception& error);
}

template <class T>
class TypedSaveComponentInjector final : public SaveComponentInjector {
public:
    bool TryInject(const ISaveComponent& record, ISaveable<>& target) const override {
        const T* typed = dynamic_cast<const T*>(&record);
        if (!typed) throw std::runtime_error("Record of " + target.SaveId() + " is not " + Engine::Di::TypeName<T>());
        try {
            Typed(target).Deserialize(*typed);
            return true;
        } catch (const std::exception& error) {
            Detail::LogDeserializeError(error);
            return false;
        }
    }
    std::shared_ptr<const ISaveComponent> ExtractSave(const ISaveable<>& source) const override {
        return std::make_shared<const T>(Typed(const_cast<ISaveable<>&>(source)).Serialize());
    }

private:
    static ISaveable<T>& Typed(ISaveable<>& saveable) {
        auto* typed = dynamic_cast<ISaveable<T>*>(&saveable);
        if (!typed) throw std::runtime_error(saveable.SaveId() + " is not IPersistent<" + Engine::Di::TypeName<T>() + ">");
        return *typed;
    }
};

class ISaveInjector {
public:
    virtual ~ISaveInjector() = default;
    // False (and an error logged) when the id already has an injector.
    template <class T>
    bool Register(const std::string& id) {
        return Add(id, std::make_unique<TypedSaveComponentInjector<T>>(), Engine::Di::TypeName<T>());
    }
    virtual void Remove(const std::string& id) = 0;
    virtual bool TryInjectSaves(const SaveModel& save, ISaveable<>& saveable,
                                std::chrono::system_clock::time_point lastSaveTime) = 0;
    virtual std::shared_ptr<const ISaveComponent> GetSave(const ISaveable<>& saveable) const = 0;

protected:
    virtual bool Add(const std::string& id, std::unique_ptr<SaveComponentInjector> injector,
                     const std::string& typeName) = 0;
};

class SaveInjector final : public ISaveInjector {
public:
    void Remove(const std::string& id) override { injectors_.erase(id); }
    // A registered id missing from the save gets PrepareInitial.
    bool TryInjectSaves(const SaveModel& save, ISaveable<>& saveable,
                        std::chrono::system_clock::time_point lastSaveTime) override;
    std::shared_ptr<const ISaveComponent> GetSave(const ISaveable<>& saveable) const override;

protected:
    bool Add(const std::string& id, std::unique_ptr<SaveComponentInjector> injector, const std::string& typeName) override;

private:
    const SaveComponentInjector& Find(const ISaveable<>& saveable) const;

    std::map<std::string, std::unique_ptr<SaveComponentInjector>> injectors_;
};

}  // namespace Orvane::Saves
