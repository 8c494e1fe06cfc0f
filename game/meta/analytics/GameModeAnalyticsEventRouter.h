/*
 * Declares the router that reports a mode's level events, its two variants, and the two small
 * interfaces through which Alpha hears about revives and moves. The base class holds the services
 * and all subscriptions; a variant changes what is reported by overriding Subscribe and reusing
 * the protected helpers. Handlers capture the router itself, so their subscriptions are stored in
 * it.
 */
#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/analytics/AnalyticEventsRouter.h"
#include "game/flow/core/GameModeType.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"

namespace Engine::Sdk {
// Forward declarations are enough here, since these types appear only as references or inside
// shared_ptr and weak_ptr; the .cpp includes the headers it needs to call them.
class IBrakkaEvents;
}
namespace Veltro::LevelBased {
class ILevelProvider;
}
namespace Veltro::Modes {
class GameModesController;
}

namespace Veltro::Granulo {

class Field;
struct FieldProvider;

// Alpha's sources of revive and move events.
class IReviveUsedSource {
public:
    virtual ~IReviveUsedSource() = default;
    virtual Engine::Event<>& ReviveWasUsed() = 0;
};

// The amount has to be up to date before WasUpdated is raised, because Alpha reads it inside the
// handler to see whether it has reached 0.
class IMovesCounter {
public:
    virtual ~IMovesCounter() = default;
    virtual Engine::Event<>& WasUpdated() = 0;
    virtual int CurrentMovesAmount() const = 0;
};

// Sends a mode's level events to the publisher services: game started and finished,
// and running out of space.
class GameModeAnalyticsEventRouter : public Orvane::Analytics::AnalyticEventsRouter {
public:
    using Contracts = std::tuple<Engine::Di::IInitializable>;
    using Inject = Engine::Di::Deps<Orvane::Analytics::IAnalytics, Engine::Sdk::IBrakkaEvents, LevelBased::ILevelProvider,
                                    Modes::GameModeType, Engine::SignalBus, FieldProvider>;
    // The parameters match Inject above type for type and in the same order, so a change to one
    // needs the same change in the other. gameModeType is dereferenced during construction and
    // must not be null.
    GameModeAnalyticsEventRouter(std::shared_ptr<Orvane::Analytics::IAnalytics> analytics,
                                 std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakka,
                                 std::shared_ptr<LevelBased::ILevelProvider> levelProvider,
                                 std::shared_ptr<Modes::GameModeType> gameModeType,
                                 std::shared_ptr<Engine::SignalBus> signalBus,
                                 std::shared_ptr<FieldProvider> fieldProvider);

    // Reports the level as lost.
    void OnLevelFailing() { LevelEnd(false); }
    int CurrentLevelNumber() const;
    int CurrentLevelNumberEventId() const;

    // "OOL_{0}" with the level id of the first mode of that type; std::out_of_range when none.
    static void SendRunOutOfLivesEvent(Engine::Sdk::IBrakkaEvents& brakka, Modes::GameModeType modeType,
                                       const Modes::GameModesController& gameModesController);
    // Static, so that SendRunOutOfLivesEvent can use it without a router; the service is therefore
    // passed in.
    static void SendEvent(Engine::Sdk::IBrakkaEvents& brakka, const std::string& eventId);

protected:
    // Decides which events feed the router. An override that does not call this version has to
    // call SubscribeStartAndCompletion itself to keep the start and win reports.
    void Subscribe() override;
    // Both endings pass through here, wins from LevelCompleting and losses from OnLevelFailing, so
    // an override affects the two alike.
    virtual void LevelEnd(bool isWin);
    // LevelStarted and LevelCompleting.
    void SubscribeStartAndCompletion();
    // Keeps the subscription for as long as the router exists; entries are added and never
    // removed, so subscribing twice would report each event twice.
    void Own(Engine::SignalSubscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    void Own(Engine::EventSubscription subscription) { events_.push_back(std::move(subscription)); }
    // The services are private, so derived routers reach them through these accessors.
    Engine::SignalBus& Bus() const { return *signalBus_; }
    Engine::Sdk::IBrakkaEvents& Brakka() const { return *brakka_; }

private:
    void OnLevelStarted();
    void WatchCurrentField();

    std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakka_;
    std::shared_ptr<LevelBased::ILevelProvider> levelProvider_;
    // A copy taken at construction: later changes to the injected object do not reach the router.
    Modes::GameModeType gameModeType_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<FieldProvider> fieldProvider_;
    // Members are destroyed in reverse order, so the subscriptions declared from here on go before
    // the services above that their handlers use.
    std::vector<Engine::SignalSubscription> subscriptions_;
    std::vector<Engine::EventSubscription> events_;
    // Weak, so the router does not keep the field of a finished level alive; it serves only to
    // recognise a field that is already being watched.
    std::weak_ptr<Field> watchedField_;
    // Kept apart from events_ because it is replaced with each new field, while those entries
    // stay.
    Engine::EventSubscription fieldSubscription_;
};

// Alpha: no LevelFailing subscription (its failing command reports the loss), revives
// and running out of moves.
class GameModeAnalyticsEventRouterAlpha final : public GameModeAnalyticsEventRouter {
public:
    using Contracts = std::tuple<Engine::Di::IInitializable>;
    using Inject = Engine::Di::Deps<Orvane::Analytics::IAnalytics, Engine::Sdk::IBrakkaEvents, LevelBased::ILevelProvider,
                                    Modes::GameModeType, Engine::SignalBus, FieldProvider, IReviveUsedSource,
                                    IMovesCounter>;
    GameModeAnalyticsEventRouterAlpha(std::shared_ptr<Orvane::Analytics::IAnalytics> analytics,
                                      std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakka,
                                      std::shared_ptr<LevelBased::ILevelProvider> levelProvider,
                                      std::shared_ptr<Modes::GameModeType> gameModeType,
                                      std::shared_ptr<Engine::SignalBus> signalBus,
                                      std::shared_ptr<FieldProvider> fieldProvider,
                                      std::shared_ptr<IReviveUsedSource> reviveController,
                                      std::shared_ptr<IMovesCounter> movesController);

protected:
    void Subscribe() override;

private:
    std::shared_ptr<IReviveUsedSource> reviveController_;
    std::shared_ptr<IMovesCounter> movesController_;
};

// Adds nothing of its own: constructor, dependencies and Subscribe are inherited, so unlike Alpha
// it reports a loss on the LevelFailing signal.
class GameModeAnalyticsEventRouterBeta final : public GameModeAnalyticsEventRouter {
public:
    using GameModeAnalyticsEventRouter::GameModeAnalyticsEventRouter;
};

}  // namespace Veltro::Granulo
