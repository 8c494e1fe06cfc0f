#include "framework/saves/SaveOnQuit.h"

#include "framework/saves/SaveContext.h"
#include "framework/saves/SaveWorker.h"
#include "framework/saves/Saver.h"
#include "platform/engine/Application.h"

namespace Orvane::Saves {

SaveOnQuit::SaveOnQuit(std::shared_ptr<ISaveContext> saveContext, std::shared_ptr<ISaver> saver,
                       std::shared_ptr<SaveWorker> saveWorker)
    : saveContext_(std::move(saveContext)), saver_(std::move(saver)), saveWorker_(std::move(saveWorker)) {}

void SaveOnQuit::Initialize() {
    // After the objects' own quit callbacks, which may still change what is saved.
    quitting_ = Engine::Application::quitting().Subscribe([this] { Save(); });
}

void SaveOnQuit::Save() {
    if (saveContext_->IsBlocked()) return;
    saveWorker_->WriteNow(saver_->CreateSave());
}

}  // namespace Orvane::Saves
