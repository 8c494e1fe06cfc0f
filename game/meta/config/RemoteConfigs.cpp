/*
 * Builds each configuration item from its defaults and the remote values, then publishes it
 * through the static pointer of its type.
 */
#include "game/meta/config/RemoteConfigs.h"

#include "platform/core/Log.h"

namespace Veltro::Granulo {

namespace {

// Starts from a new object each time, so on a reload a field no longer supplied returns to its
// default instead of keeping its earlier value.
template <class T>
std::shared_ptr<T> Load(const IBrakkaRemoteConfig& sdk) {
    return std::make_shared<T>(GetItemOrDefault<T>(sdk));
}

}  // namespace

void CoinConfig::LoadRemoteItem(const IBrakkaRemoteConfig& sdk) {
    Config = Load<CoinConfig>(sdk);
    // Logged even when no remote values were found and the item holds defaults.
    Engine::Log::Message("CoinConfig loaded");
}

void LivesConfig::LoadRemoteItem(const IBrakkaRemoteConfig& sdk) {
    Config = Load<LivesConfig>(sdk);
    Engine::Log::Message("LivesConfig loaded");
}

void BrakkaConfig::LoadRemoteItem(const IBrakkaRemoteConfig& sdk) {
    Config = Load<BrakkaConfig>(sdk);
    Engine::Log::Message("BrakkaConfig loaded");
}

void EconomyConfig::LoadRemoteItem(const IBrakkaRemoteConfig& sdk) {
    Config = Load<EconomyConfig>(sdk);
    Engine::Log::Message("EconomyConfig loaded");
}

void GoalFactorConfig::LoadRemoteItem(const IBrakkaRemoteConfig& sdk) { Config = Load<GoalFactorConfig>(sdk); }

void Store::LoadRemoteItem(const IBrakkaRemoteConfig& sdk) { config = Load<Store>(sdk); }

}  // namespace Veltro::Granulo
