#pragma once
#include "platform/tasks/Task.h"

namespace Orvane::Executable {

// Something that runs and can be awaited: IExecutable<> takes nothing,
// IExecutable<T1, ...> takes up to four arguments.
template <class... Ts>
class IExecutable {
public:
    static_assert(sizeof...(Ts) <= 4, "an executable takes at most four arguments");
    virtual ~IExecutable() = default;
    virtual Engine::Task<void> Execute(Ts... args) = 0;
};

// Base of the flow commands.
class Command : public IExecutable<> {
public:
    Engine::Task<void> Execute() override = 0;
};

}  // namespace Orvane::Executable
