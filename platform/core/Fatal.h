#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

// An error the game can not go on after, such as a data file that can not be read. Where a
// failure is only logged (a component callback, a forgotten task, a scene build), this kind
// is also reported to FatalErrors, which stops the run.
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FatalErrors {
public:
    // Keeps the first message and calls the handler once.
    static void Report(const std::string& message);
    static const std::optional<std::string>& First();
    // Called on the first report (the executable quits the App).
    static void SetHandler(std::function<void()> handler);
    static void Reset();
};

}  // namespace Engine
