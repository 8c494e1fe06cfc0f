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
struct RewardData;

inline constexpr const char* LivesStoreWindowPath = "Windows/LivesStoreWindow";
inline constexpr const char* CoinsStoreWindowPath = "Windows/CoinsStoreWindow";
inline constexpr const char* OutOfLivesWindowPath = "Windows/OutOfLivesWindow";
inline constexpr const char* OutOfLivesHomepageWindowPath = "Windows/OutOfLivesHomepageWindow";
inline constexpr const char* LoseProgressWarningWindowPath = "Windows/LoseProgressWarningWindow";

// Templates of the windows of this module; sprites may be null (plain quads).
Engine::GameObject& BuildLivesStoreWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildCoinsStoreWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildOutOfLivesWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildOutOfLivesHomepageWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
Engine::GameObject& BuildLoseProgressWarningWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);

// A coin price button: a green affordable look and a grey unaffordable one, each with a coin
// and the price, wired to a purchase that gives the reward.
GameMoneyPurchase& BuildCoinPurchase(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                     Engine::Vector2 position, Engine::Vector2 size, const char* id, int price,
                                     std::shared_ptr<const RewardData> reward, bool giveReward);

void RegisterStoreWindowTemplates(const Engine::SpriteRegistry* sprites);
std::vector<Orvane::Ui::WindowTemplate> StoreWindowTemplates();

}  // namespace Veltro::Granulo
