/*
 * Declares the commands that stop a level's play, one base and three variants for modes with
 * different controllers. The base holds the input provider, the save scheduler and the listeners
 * shared by the modes, and it seals Execute, so a variant changes the stop through ExecuteSync or
 * through what it hands to the base constructor. Each Inject list mirrors the constructor under
 * it, position by position. Because every listener has the same C++ type, swapping two of them
 * still compiles and would stop the wrong controller at that step.
 */
#pragma once
#include <memory>

#include "game/flow/ending/LevelEndingListener.h"
#include "game/flow/ending/LevelSteps.h"
#include "platform/di/Container.h"

namespace Orvane::Input {
// Forward declarations are enough here, since the header only holds shared_ptr to these types;
// code that calls them needs the full headers.
class IInputProvider;
}
namespace Orvane::Saves {
class ISaveScheduler;
}

namespace Veltro::LevelBased {

using Listener = std::shared_ptr<ILevelEndingListener>;
// All listeners share one interface, so the id carried in the type is what tells the container
// which binding is meant.
template <Engine::Di::Id Key>
using NamedListener = Engine::Di::Named<ILevelEndingListener, Key>;

// Stops a falling-block level: pointer input off, then, in order, the field loop, the
// failing check, the block controls, a save, the play-time counter, the feedback and the
// level's revive count. Synchronous.
class LevelEndingCommandGranulo : public ILevelEndingCommand {
public:
    // The shared listeners as one value. The members have the same type, so a braced list fills
    // them purely by position, and leaving out the last one gives a null revive.
    struct Listeners {
        Listener fieldUpdater;
        Listener levelFailingChecker;
        Listener gameInput;
        Listener timeCounter;
        Listener feedbacks;
        Listener revive;  // null in a mode without revives
    };

    using Inject = Engine::Di::Deps<Orvane::Input::IInputProvider, NamedListener<EndingIds::FieldUpdater>,
                                    NamedListener<EndingIds::FailingChecker>, NamedListener<EndingIds::GameInput>,
                                    Orvane::Saves::ISaveScheduler, NamedListener<EndingIds::TimeCounter>,
                                    NamedListener<EndingIds::Feedbacks>, NamedListener<EndingIds::Revive>>;
    // Takes the dependencies one by one in the order of Inject. The save scheduler sits between
    // gameInput and timeCounter, matching its place in the stop sequence, so a new dependency has
    // to be added at the same position in both lists.
    LevelEndingCommandGranulo(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider, Listener fieldUpdater,
                              Listener levelFailingChecker, Listener gameInput,
                              std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler, Listener timeCounter,
                              Listener feedbacks, Listener revive);
    // Takes the listeners as a group, which lets a caller leave revive null without passing a
    // placeholder argument.
    LevelEndingCommandGranulo(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider, Listeners listeners,
                              std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler);

    // Final, so that a variant can't replace the entry point; the work that differs between modes
    // belongs in ExecuteSync.
    Engine::Task<void> Execute() final;

protected:
    // The stop sequence itself. An override replaces this body, so one that adds steps has to call
    // the base version explicitly or the shared steps are lost.
    virtual void ExecuteSync();

private:
    std::shared_ptr<Orvane::Input::IInputProvider> inputProvider_;
    // Private, so variants reach these listeners only by way of the base ExecuteSync and can't
    // notify them in another order.
    Listeners listeners_;
    std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler_;
};

// Then the goal check, the goal and the move budget.
class LevelEndingCommandAlpha final : public LevelEndingCommandGranulo {
public:
    using Inject = Engine::Di::Deps<Orvane::Input::IInputProvider, NamedListener<EndingIds::FieldUpdater>,
                                    NamedListener<EndingIds::FailingChecker>, NamedListener<EndingIds::GameInput>,
                                    Orvane::Saves::ISaveScheduler, NamedListener<EndingIds::TimeCounter>,
                                    NamedListener<EndingIds::Feedbacks>, NamedListener<EndingIds::Revive>,
                                    NamedListener<EndingIds::CompletingChecker>, NamedListener<EndingIds::Goal>,
                                    NamedListener<EndingIds::Moves>>;
    // The first eight parameters repeat the base order, followed by the completing checker, the
    // goal and the moves. Keep the extra ones at the end of both this list and Inject.
    LevelEndingCommandAlpha(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider, Listener fieldUpdater,
                            Listener levelFailingChecker, Listener gameInput,
                            std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler, Listener timeCounter,
                            Listener feedbacks, Listener revive, Listener completingChecker, Listener goal,
                            Listener moves);

protected:
    // Adds the three goal listeners to the shared stop; they come after it, when the field loop
    // and block controls have already let go.
    void ExecuteSync() override;

private:
    // The base knows nothing of these three, so only this class can notify them.
    Listener completingChecker_;
    Listener goal_;
    Listener moves_;
};

// Then the gravity ramp.
class LevelEndingCommandBeta final : public LevelEndingCommandGranulo {
public:
    using Inject = Engine::Di::Deps<Orvane::Input::IInputProvider, NamedListener<EndingIds::FieldUpdater>,
                                    NamedListener<EndingIds::FailingChecker>, NamedListener<EndingIds::GameInput>,
                                    Orvane::Saves::ISaveScheduler, NamedListener<EndingIds::TimeCounter>,
                                    NamedListener<EndingIds::Feedbacks>, NamedListener<EndingIds::Revive>,
                                    NamedListener<EndingIds::GravityRamp>>;
    // Eight shared dependencies in the base order, then the gravity ramp as the ninth.
    LevelEndingCommandBeta(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider, Listener fieldUpdater,
                           Listener levelFailingChecker, Listener gameInput,
                           std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler, Listener timeCounter,
                           Listener feedbacks, Listener revive, Listener gravityRamp);

protected:
    // Runs the ramp's ending after the shared steps, so the field loop is stopped before its
    // gravity source lets go.
    void ExecuteSync() override;

private:
    Listener gravityRamp_;
};

// The shaped-field mode: its drag-and-drop input under the GameInput id, no revive.
class LevelEndingCommandGamma final : public LevelEndingCommandGranulo {
public:
    using Inject = Engine::Di::Deps<Orvane::Input::IInputProvider, NamedListener<EndingIds::FieldUpdater>,
                                    NamedListener<EndingIds::FailingChecker>, NamedListener<EndingIds::GameInput>,
                                    Orvane::Saves::ISaveScheduler, NamedListener<EndingIds::TimeCounter>,
                                    NamedListener<EndingIds::Feedbacks>>;
    // Seven dependencies: Revive is absent from Inject, so the container is never asked for a
    // binding under that id, and the base slot is null. With no ExecuteSync override, the shared
    // sequence runs as it stands.
    LevelEndingCommandGamma(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider, Listener fieldUpdater,
                            Listener levelFailingChecker, Listener gameInput,
                            std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler, Listener timeCounter,
                            Listener feedbacks);
};

}  // namespace Veltro::LevelBased
