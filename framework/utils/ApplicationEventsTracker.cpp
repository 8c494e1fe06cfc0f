/*
 * Logs the engine's pause, focus and quit callbacks and passes each on to the handlers subscribed
 * through the Add methods. The log line is written first, so it precedes whatever the handlers
 * log.
 */
#include "framework/utils/ApplicationEventsTracker.h"

#include <string>

#include "platform/core/Log.h"

namespace Orvane::Utils {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

Engine::EventSubscription ApplicationEventsTracker::AddApplicationPause(std::function<void(bool)> handler) {
    // The caller must hold on to the returned subscription, or the handler goes with it.
    return applicationPause_.Subscribe(std::move(handler));
}

Engine::EventSubscription ApplicationEventsTracker::AddApplicationQuitting(std::function<void()> handler) {
    return applicationQuitting_.Subscribe(std::move(handler));
}

Engine::EventSubscription ApplicationEventsTracker::AddApplicationFocus(std::function<void(bool)> handler) {
    return applicationFocus_.Subscribe(std::move(handler));
}

void ApplicationEventsTracker::OnApplicationPause(bool paused) {
    Engine::Log::Message(std::string("Application paused <color=blue>") + BoolText(paused) + "</color>");
    applicationPause_.Raise(paused);
}

void ApplicationEventsTracker::OnApplicationFocus(bool focused) {
    Engine::Log::Message(std::string("Application has focus ") + BoolText(focused));
    applicationFocus_.Raise(focused);
}

// Goes through the public Quit, so both routes log and raise the same event. No state is kept
// between calls: each one notifies the handlers again.
void ApplicationEventsTracker::OnApplicationQuit() { Quit(); }

void ApplicationEventsTracker::Quit() {
    Engine::Log::Message("Application quitting");
    applicationQuitting_.Raise();
}

}  // namespace Orvane::Utils
