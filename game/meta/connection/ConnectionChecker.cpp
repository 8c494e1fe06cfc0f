/*
 * Answers from the device's current reachability, read once for a check or frame by frame for a
 * wait, unless the setting turns both off. The public task methods read the setting and then hand
 * over to free coroutines.
 */
#include "game/meta/connection/ConnectionChecker.h"

#include "platform/tasks/Awaiters.h"

namespace Veltro::Granulo {

namespace {

bool Reachable(const Engine::IReachability& reachability) {
    return reachability.InternetReachability() != Engine::NetworkReachability::NotReachable;
}

// The coroutine owns its parameters, so the task does not need the ConnectionChecker to stay
// alive.
Engine::Task<bool> Check(bool shouldCheck, std::shared_ptr<Engine::IReachability> reachability) {
    co_return !shouldCheck || Reachable(*reachability);
}

Engine::Task<void> Wait(std::shared_ptr<Engine::IReachability> reachability, Engine::CancellationToken token) {
    while (!Reachable(*reachability)) co_await Engine::NextFrame(token);
}

}  // namespace

ConnectionChecker::ConnectionChecker(std::shared_ptr<CheckConnectionSettings> settings,
                                     std::shared_ptr<Engine::IReachability> reachability)
    : settings_(std::move(settings)), reachability_(std::move(reachability)) {}

bool ConnectionChecker::IsConnected() const { return !ShouldCheckConnection() || Reachable(*reachability_); }

Engine::Task<bool> ConnectionChecker::CheckConnection() const {
    return Check(ShouldCheckConnection(), reachability_);
}

Engine::Task<void> ConnectionChecker::WaitForConnection(Engine::CancellationToken token) const {
    // The setting is read once, before the wait starts; turning it off later does not end a wait
    // already running.
    if (!ShouldCheckConnection()) return Engine::CompletedTask();
    return Wait(reachability_, std::move(token));
}

}  // namespace Veltro::Granulo
