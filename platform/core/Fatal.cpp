/*
 * Holds one process-wide record of the first fatal message and the handler to call for it.
 */
#include "platform/core/Fatal.h"

namespace Engine {
namespace {

struct State {
    std::optional<std::string> first;
    std::function<void()> handler;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void FatalErrors::Report(const std::string& message) {
    State& state = Current();
    if (state.first) return;
    // Stored before the handler runs, so the handler can read First() and a nested Report returns
    // at once.
    state.first = message;
    if (state.handler) state.handler();
}

const std::optional<std::string>& FatalErrors::First() { return Current().first; }

void FatalErrors::SetHandler(std::function<void()> handler) { Current().handler = std::move(handler); }

void FatalErrors::Reset() { Current() = State{}; }

}  // namespace Engine
