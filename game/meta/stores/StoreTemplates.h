#pragma once
#include <memory>
#include <vector>

#include "framework/ui/WindowSettings.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Veltro::Granulo {

class GameMoneyPurchase;
class LivesCouterDisplayController;
struct RewardData;

inline constexpr const char* LivesStoreWindowPath = "Windows/LivesStoreWindow";
inline constexpr const char* CoinsStoreWindowPath = "Windows/CoinsStoreWindow";
inline constexpr const char* OutOfLivesWindowPath = "Windows/OutOfLivesWindow";
inline constexpr const char* OutOfLivesHomepageWindowPath = "Windows/OutOfLivesHomepageWindow";
inline constexpr const char* LoseProgressWarningWindowPath = "Windows/LoseProgressWarningWindow";
inline constexpr const char* LoadingPurchaseWindowPath = "Windows/LoadingPurchaseWindow";
inline constexpr const char* PurchaseCompleteWindowPath = "Windows/PurchaseCompleteWindow";
inline constexpr const char* PaymentFailedWindowPath = "Windows/PaymentFailedWindow";

// A coin pack of the coins store: the store's product id and the coins it pays.
struct CoinPackOffer {
    const char* productId;
    const char* name;
    int coins;
};
// The packs the coins store offers, smallest first.
const std::vector<CoinPackOffer>& CoinPackOffers();

// Templates of the windows of this module; sprites may be null (plain quads).
Engine::GameObject& BuildLivesStoreWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildCoinsStoreWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildOutOfLivesWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildOutOfLivesHomepageWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildLoseProgressWarningWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildLoadingPurchaseWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildPurchaseCompleteWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildPaymentFailedWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);

// A coin price button: a green affordable look and a grey unaffordable one, each with a coin
// and the price, wired to a purchase that gives the reward.
GameMoneyPurchase& BuildCoinPurchase(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                     Engine::Vector2 position, Engine::Vector2 size, const char* id, int price,
                                     std::shared_ptr<const RewardData> reward, bool giveReward);

// Five hearts, or for six lives and more one heart with the balance. Sprites may be null.
// The caller injects the built tree.
LivesCouterDisplayController& BuildHeartsCounter(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                                 Engine::Vector2 position);

void RegisterStoreWindowTemplates(const Engine::SpriteRegistry* sprites);
std::vector<Orvane::Ui::WindowTemplate> StoreWindowTemplates();

}  // namespace Veltro::Granulo
