#include "framework/saves/SaveContext.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/tasks/Awaiters.h"

namespace Orvane::Saves {

const char* NameOf(SaveBlockingContext context) {
    switch (context) {
        case SaveBlockingContext::Initial: return "Initial";
        case SaveBlockingContext::Tutorial: return "Tutorial";
        case SaveBlockingContext::Debug: return "Debug";
    }
    return "Unknown";
}

void SaveContext::ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) {
    if (behaviour == SaveBehaviour::SaveDisabled) {
        blockers_.push_back(context);
        return;
    }
    const auto it = std::find(blockers_.begin(), blockers_.end(), context);
    if (it == blockers_.end()) {
        Engine::Log::Error(std::string("Trying to remove ") + NameOf(context) + " blocking context when it wasn't blocking");
        return;
    }
    blockers_.erase(it);
}

SaveScheduler::SaveScheduler(std::shared_ptr<ISaveContext> saveContext, std::shared_ptr<ISaveWorker> saveWorker,
                             std::shared_ptr<ISaver> saver)
    : saveContext_(std::move(saveContext)), saveWorker_(std::move(saveWorker)), saver_(std::move(saver)) {
    quitting_ = Engine::Application::quitting().Subscribe([this] { FlushOnQuit(); });
}

void SaveScheduler::FlushOnQuit() {
    if (!frameSaveRequested_ && !saveWorker_->HasWritesInFlight()) return;
    frameSaveRequested_ = false;
    if (!saveContext_->IsBlocked()) {
        try {
            saveWorker_->WriteNow(saver_->CreateSave());
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
        }
    }
    // A save still being packed on the pool must not run on into the process's exit.
    Engine::WaitForThreadPool();
}

void SaveScheduler::LateTick() {
    if (!frameSaveRequested_) return;
    frameSaveRequested_ = false;
    PerformSave();
}

void SaveScheduler::PerformSave() {
    if (saveContext_->IsBlocked()) {
        std::string names;
        for (const SaveBlockingContext context : saveContext_->SaveBlockers()) {
            if (!names.empty()) names += ",";
            names += NameOf(context);
        }
        Engine::Log::Warning("Save was not performed - " + names);
        return;
    }
    saveWorker_->Write(saver_->CreateSave());
}

void EnableSaveDebug::SetSavesEnabled(bool enabled) {
    if (!enabled) {
        context_->ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
    } else if (!SavesEnabled()) {
        context_->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Debug);
    }
}

bool EnableSaveDebug::SavesEnabled() const {
    const auto& blockers = context_->SaveBlockers();
    return std::find(blockers.begin(), blockers.end(), SaveBlockingContext::Debug) == blockers.end();
}

}  // namespace Orvane::Saves
