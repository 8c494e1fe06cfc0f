#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/Settings.h"

namespace Veltro::Granulo {

// What the publisher services report when they finish starting.
struct BrakkaInitResult {
    bool success = true;
};

// The part of the publisher services that serves remote configuration.
class IBrakkaRemoteConfig {
public:
    virtual ~IBrakkaRemoteConfig() = default;
    // The callback runs once the services are ready (at once for a late subscriber).
    virtual void SubscribeOnInitFinishedEvent(std::function<void(const BrakkaInitResult&)> callback) = 0;
    // The remote values of the item under this key as a JSON object, or nothing.
    virtual std::optional<std::string> ItemValues(std::string_view key) const = 0;
};

// A filled item of type T: its constructed values with the remote ones read over them.
template <class T>
T GetItemOrDefault(const IBrakkaRemoteConfig& sdk) {
    T item{};
    if (auto values = sdk.ItemValues(T::TypeName)) Engine::ReadSettingsText(*values, std::string(T::TypeName), item);
    return item;
}

// Our stand-in for the publisher services: remote values are given in code or read from
// assets/Remote/<key>.json; initialisation finishes when told (or at construction).
class LocalBrakka final : public IBrakkaRemoteConfig {
public:
    explicit LocalBrakka(bool initialized = true) : initialized_(initialized) {}

    void SubscribeOnInitFinishedEvent(std::function<void(const BrakkaInitResult&)> callback) override;
    std::optional<std::string> ItemValues(std::string_view key) const override;

    void SetItemValues(std::string key, std::string json) { items_[std::move(key)] = std::move(json); }
    // Reports the end of initialisation to every subscriber; later subscribers are called at once.
    void FinishInitialization(BrakkaInitResult result = {});

private:
    bool initialized_;
    BrakkaInitResult result_;
    std::vector<std::function<void(const BrakkaInitResult&)>> waiting_;
    std::map<std::string, std::string, std::less<>> items_;
};

}  // namespace Veltro::Granulo
