/*
 * Declares the configuration items that the rest of the game reads through static pointers.
 * LoadRemoteItem looks up the values under TypeName, fills a new item and puts it in Config. Visit
 * pairs each field with its name for the settings reader. Code that reads an item has to allow for
 * a null pointer before loading.
 */
#pragma once
#include <memory>

#include "game/meta/config/Brakka.h"

namespace Veltro::Granulo {

// Remote configuration items. Each holds the item in force in its static Config,
// empty until loaded at start-up; fields not supplied remotely stay false or 0.

struct CoinConfig {
    // The lookup key passed to ItemValues, so it must match the key under which the remote values
    // are stored.
    static constexpr const char* TypeName = "CoinConfig";
    // Loading replaces the pointer and leaves the old object unchanged; code that kept a copy of
    // the pointer goes on seeing the old values.
    inline static std::shared_ptr<CoinConfig> Config;

    bool hasIAPBasedCoins = false;
    int initialCoins = 0;
    int coinsPerLevel = 0;

    static void LoadRemoteItem(const IBrakkaRemoteConfig& sdk);
    // The strings are the names the fields go by in the settings text. A new field has to be
    // listed here as well, and renaming a string breaks the match with values already stored.
    template <class V>
    void Visit(V& v) {
        v("hasIAPBasedCoins", hasIAPBasedCoins);
        v("initialCoins", initialCoins);
        v("coinsPerLevel", coinsPerLevel);
    }
};

struct LivesConfig {
    static constexpr const char* TypeName = "LivesConfig";
    inline static std::shared_ptr<LivesConfig> Config;

    bool hasLives = false;

    static void LoadRemoteItem(const IBrakkaRemoteConfig& sdk);
    template <class V>
    void Visit(V& v) {
        v("hasLives", hasLives);
    }
};

struct BrakkaConfig {
    static constexpr const char* TypeName = "BrakkaConfig";
    inline static std::shared_ptr<BrakkaConfig> Config;

    // InAppPurchase::Start hides the purchase button while this is false.
    bool useBrakka = false;
    int levelsWithoutAds = 0;

    static void LoadRemoteItem(const IBrakkaRemoteConfig& sdk);
    template <class V>
    void Visit(V& v) {
        v("useBrakka", useBrakka);
        v("levelsWithoutAds", levelsWithoutAds);
    }
};

struct EconomyConfig {
    static constexpr const char* TypeName = "EconomyConfig";
    inline static std::shared_ptr<EconomyConfig> Config;

    int revivePrice = 0;
    int oneLivePrice = 0;
    int threeLivesPrice = 0;
    int fiveLivesPrice = 0;
    // 0: the endless mode is free.
    int survivalPrice = 0;

    static void LoadRemoteItem(const IBrakkaRemoteConfig& sdk);
    template <class V>
    void Visit(V& v) {
        v("revivePrice", revivePrice);
        v("oneLivePrice", oneLivePrice);
        v("threeLivesPrice", threeLivesPrice);
        v("fiveLivesPrice", fiveLivesPrice);
        v("survivalPrice", survivalPrice);
    }
};

struct GoalFactorConfig {
    static constexpr const char* TypeName = "GoalFactorConfig";
    inline static std::shared_ptr<GoalFactorConfig> Config;

    // Stays 0, not 1, without a remote value, so code that multiplies by it has to expect that.
    float factor = 0.0f;

    static void LoadRemoteItem(const IBrakkaRemoteConfig& sdk);
    template <class V>
    void Visit(V& v) {
        v("factor", factor);
    }
};

// Loaded by nobody; kept for the store's remote switch.
struct Store {
    static constexpr const char* TypeName = "Store";
    inline static std::shared_ptr<Store> config;

    bool exists = false;

    static void LoadRemoteItem(const IBrakkaRemoteConfig& sdk);
    static std::shared_ptr<Store> GetConfig() { return config; }
    template <class V>
    void Visit(V& v) {
        v("exists", exists);
    }
};

}  // namespace Veltro::Granulo
