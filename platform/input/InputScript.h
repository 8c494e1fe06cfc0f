#pragma once
#include "platform/core/Math.h"
#include "platform/core/PlayerLoop.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputSystem;

enum class ScriptEventType { Down, Move, Up, Key, KeyDown, KeyUp, Press };

// One timed event of an input script; positions in screen pixels, top-left origin.
struct ScriptEvent {
    double time = 0.0;
    ScriptEventType type = ScriptEventType::Move;
    Vector2 position;
    // The key, or the name of the element to press.
    std::string key;
    int line = 0;
};

// A bad script: what() reads "line N: ..." for a bad line, after "<file>: " when loaded
// from one; a file that can not be used reads "<file>: ..." (line() is 0). Text from the
// script and the file name are echoed escaped (Engine::Printable).
class InputScriptError : public std::runtime_error {
public:
    InputScriptError(int line, const std::string& message, const std::string& file = {})
        : std::runtime_error(FileLabel(file) + "line " + std::to_string(line) + ": " + message),
          line_(line),
          message_(message) {}
    static InputScriptError ForFile(const std::string& file, const std::string& message) {
        return InputScriptError(FileLabel(file) + message, message);
    }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    InputScriptError(const std::string& what, const std::string& message)
        : std::runtime_error(what), line_(0), message_(message) {}
    static std::string FileLabel(const std::string& file);
    int line_;
    std::string message_;
};

// Timed pointer and key events, one a line:
//   <seconds> down|move|up <x> <y>
//   <seconds> key <name>            (a press and release of the key)
//   <seconds> keydown|keyup <name>
//   <seconds> press <name>          (down at the named element's centre, up a frame later)
// '#' starts a comment; blank lines are skipped; times never go backwards.
class InputScript {
public:
    // Larger files are refused.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    static InputScript Parse(std::string_view text);
    // Reads and parses a regular file of at most MaxFileBytes (a pipe, device or folder is
    // refused without waiting on it); every error is an InputScriptError naming the file.
    static InputScript Load(const std::string& path);

    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
};

// Feeds a script into the input system once the unscaled clock reaches each event's time,
// from an Input-phase callback of the loop (when one is given).
class ScriptedInputSource {
public:
    // Where the element of that name is on screen now (top-left origin); nothing when no
    // element of that name is shown.
    using PressTarget = std::function<std::optional<Vector2>(std::string_view name)>;
    using ErrorHandler = std::function<void(const InputScriptError&)>;

    ScriptedInputSource(InputSystem& input, InputScript script, PlayerLoop* loop = PlayerLoop::Current());

    void SetPressTarget(PressTarget target) { pressTarget_ = std::move(target); }
    // A press that finds nothing stops the script there and reports here.
    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }
    const std::optional<InputScriptError>& error() const { return error_; }

    // Feeds every event due at `now` (within a microsecond: the clock sums float steps); returns how many.
    std::size_t Pump(double now);
    bool finished() const { return next_ >= script_.events().size(); }
    std::size_t position() const { return next_; }

private:
    bool Press(const ScriptEvent& e);

    InputSystem& input_;
    InputScript script_;
    std::size_t next_ = 0;
    PlayerLoop::Handle handle_;
    PressTarget pressTarget_;
    ErrorHandler onError_;
    std::optional<InputScriptError> error_;
    std::optional<Vector2> pendingUp_;
};

}  // namespace Engine
