#pragma once
#include <memory>
#include <tuple>

#include "framework/executable/Executable.h"
#include "platform/di/Container.h"
#include "platform/tasks/Cancellation.h"

namespace Veltro::Modes {
class GameModesController;
class ModesOrderController;
}  // namespace Veltro::Modes

namespace Veltro::Granulo {

class SetUpLocalNotificationsCommand;

// Schedules the retention reminders once per start.
class ISetUpLocalNotifications {
public:
    virtual ~ISetUpLocalNotifications() = default;
    virtual void Execute() = 0;
};

// The reminders through the notifications set-up command.
class LocalNotificationsSetUp final : public ISetUpLocalNotifications {
public:
    using Contracts = std::tuple<ISetUpLocalNotifications>;
    using Inject = Engine::Di::Deps<SetUpLocalNotificationsCommand>;
    explicit LocalNotificationsSetUp(std::shared_ptr<SetUpLocalNotificationsCommand> command);
    void Execute() override;

private:
    std::shared_ptr<SetUpLocalNotificationsCommand> command_;
};

// After the game scene: the reminders, then the scheduled mode of the total level is
// entered and SwitchingToHome fired on that mode's bus.
class GameSceneLoadedCommand final : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<ISetUpLocalNotifications, Modes::ModesOrderController, Modes::GameModesController>;
    GameSceneLoadedCommand(std::shared_ptr<ISetUpLocalNotifications> notifications,
                           std::shared_ptr<Modes::ModesOrderController> modesOrder,
                           std::shared_ptr<Modes::GameModesController> gameModes);

    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<ISetUpLocalNotifications> notifications_;
    std::shared_ptr<Modes::ModesOrderController> modesOrder_;
    std::shared_ptr<Modes::GameModesController> gameModes_;
    Engine::CancellationSource life_;
};

}  // namespace Veltro::Granulo
