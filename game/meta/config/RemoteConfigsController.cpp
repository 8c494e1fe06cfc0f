#include "game/meta/config/RemoteConfigsController.h"

#include "game/meta/config/RemoteConfigs.h"

namespace Veltro::Granulo {

namespace {

void LoadItems(const IBrakkaRemoteConfig& sdk) {
    CoinConfig::LoadRemoteItem(sdk);
    LivesConfig::LoadRemoteItem(sdk);
    BrakkaConfig::LoadRemoteItem(sdk);
    EconomyConfig::LoadRemoteItem(sdk);
    GoalFactorConfig::LoadRemoteItem(sdk);
}

// Parameters by value: the controller may go while the services start.
Engine::Task<void> LoadAfter(Engine::Task<void> init, std::shared_ptr<IBrakkaRemoteConfig> sdk) {
    co_await init;
    LoadItems(*sdk);
}

}  // namespace

Engine::Task<void> ZelvoRemoteConfigsController::Init() {
    Engine::TaskCompletionSource<void> source;
    // A second report is harmless; the result is not looked at.
    sdk_->SubscribeOnInitFinishedEvent([source](const BrakkaInitResult&) mutable { source.TrySetResult(); });
    return source.Task();
}

void ZelvoRemoteConfigsController::PrepareConfigs() { LoadItems(*sdk_); }

Engine::Task<void> ZelvoRemoteConfigsController::Initialize() { return LoadAfter(Init(), sdk_); }

}  // namespace Veltro::Granulo
