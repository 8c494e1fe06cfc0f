/*
 * Moves state between the registered saveables and a save model. Loading either resets every
 * saveable or injects its record from the model; saving builds a new model, stamped with the UTC
 * time and current version, with one record per save id.
 */
#include "framework/saves/Saver.h"

#include <stdexcept>

namespace Orvane::Saves {

Saver::Saver(std::shared_ptr<ISaveablesRegistry> registry, std::shared_ptr<ISaveInjector> injector,
             std::shared_ptr<Engine::IClock> clock, std::shared_ptr<SerializationVersion> version)
    : registry_(std::move(registry)), injector_(std::move(injector)), clock_(std::move(clock)), version_(std::move(version)) {}

void Saver::LoadFromSave(const SaveData& saveData) {
    // A copy: a saveable may register or go while being loaded.
    const auto saveables = registry_->Saveables();
    if (saveData.IsInitial() || !saveData.Result) {
        for (ISaveable<>* saveable : saveables) saveable->PrepareInitial();
        return;
    }
    const SaveModel& model = *saveData.Result;
    for (ISaveable<>* saveable : saveables) {
        // The throw ends the loop midway: saveables earlier in the list are already loaded, later
        // ones are untouched.
        if (!injector_->TryInjectSaves(model, *saveable, model.TimeStamp()))
            throw std::runtime_error("Could not insert into " + saveable->SaveId());
    }
}

std::shared_ptr<const SaveData> Saver::CreateSave() {
    auto model = std::make_shared<SaveModel>(SerializationHeader{clock_->UtcNow(), version_->currentVersion});
    for (ISaveable<>* saveable : registry_->Saveables()) model->Set(saveable->SaveId(), injector_->GetSave(*saveable));
    return std::make_shared<LocalSaveData>(std::move(model), false);
}

}  // namespace Orvane::Saves
