/*
 * Turns a text script into timed events and plays them into the input system as the clock passes
 * their times. Parsing checks the whole text first, so a bad line is reported before any event is
 * fed. Playback keeps one index into the events and at most one pointer release that is still
 * owed. Each pump pays that release first, then feeds due events in file order until one lies in
 * the future or a named press leaves a new release owed.
 */
#include "platform/input/InputScript.h"

#include "platform/core/Printable.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a finite number: "1.5x" stops before the end, and "inf" parses but is not
// finite, so both are refused.
bool ParseNumber(std::string_view word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

double Number(std::string_view word, int line, const char* what) {
    double v = 0.0;
    if (!ParseNumber(word, v)) throw InputScriptError(line, std::string("bad ") + what + " '" + Printable(word) + "'");
    return v;
}

float Coordinate(std::string_view word, int line, const char* what) {
    const double v = Number(word, line, what);
    // Tested before the cast, because converting a double outside float's range is undefined. For
    // example, 1e39 is a valid double but no float can hold it.
    if (std::abs(v) > std::numeric_limits<float>::max()) {
        throw InputScriptError(line, std::string("bad ") + what + " '" + Printable(word) + "'");
    }
    return static_cast<float>(v);
}

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// Closes the descriptor on every path.
struct Descriptor {
    int fd;
    ~Descriptor() {
        // A failed open leaves -1 here, which must not be closed.
        if (fd >= 0) ::close(fd);
    }
};

std::string ReadScriptFile(const std::string& path) {
    // Non-blocking, so a pipe without a writer is refused instead of waited on.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) throw InputScriptError::ForFile(path, "cannot open the script: " + Reason(errno));
    struct stat st{};
    if (::fstat(file.fd, &st) != 0) throw InputScriptError::ForFile(path, "cannot read the script: " + Reason(errno));
    // The type comes from the open descriptor, not the path, so the file checked is the one read
    // even if the path is replaced meanwhile.
    if (!S_ISREG(st.st_mode)) throw InputScriptError::ForFile(path, "the script is not a regular file");
    const auto tooLarge = [&] {
        return InputScriptError::ForFile(path, "the script is larger than " + std::to_string(InputScript::MaxFileBytes) +
                                                   " bytes");
    };
    // Refuses a large file before reading any of it; the check in the loop covers growth after
    // this point.
    if (static_cast<unsigned long long>(st.st_size) > InputScript::MaxFileBytes) throw tooLarge();
    std::string text;
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is tried again.
            if (errno == EINTR) continue;
            throw InputScriptError::ForFile(path, "cannot read the script: " + Reason(errno));
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        if (text.size() > InputScript::MaxFileBytes) throw tooLarge();  // it grew while read
    }
    return text;
}

}  // namespace

std::string InputScriptError::FileLabel(const std::string& file) { return file.empty() ? "" : Printable(file, 256) + ": "; }

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    int lineNumber = 0;
    double lastTime = 0.0;
    std::size_t pos = 0;
    // The bound includes text.size() so that a last line without a newline is handled. For "a\n"
    // the passes start at 0 and 2, the second being an empty line that is skipped, and pos then
    // becomes 3 and ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so errors give the line as an editor
        // shows it.
        ++lineNumber;
        // The cut is made before splitting into words, so a '#' inside a name also starts a
        // comment.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) continue;

        ScriptEvent e;
        e.line = lineNumber;
        e.time = Number(words[0], lineNumber, "time");
        if (e.time < 0.0) throw InputScriptError(lineNumber, "negative time");
        // Equal times are accepted and keep their file order.
        if (e.time < lastTime) throw InputScriptError(lineNumber, "time goes backwards");
        if (words.size() < 2) throw InputScriptError(lineNumber, "missing event after the time");
        const std::string_view kind = words[1];
        if (kind == "down" || kind == "move" || kind == "up") {
            if (words.size() != 4) throw InputScriptError(lineNumber, "expected '<seconds> " + std::string(kind) + " <x> <y>'");
            e.type = kind == "down" ? ScriptEventType::Down : kind == "move" ? ScriptEventType::Move : ScriptEventType::Up;
            e.position = {Coordinate(words[2], lineNumber, "x"), Coordinate(words[3], lineNumber, "y")};
        } else if (kind == "key" || kind == "keydown" || kind == "keyup") {
            if (words.size() != 3) throw InputScriptError(lineNumber, "expected '<seconds> " + std::string(kind) + " <name>'");
            e.type = kind == "key" ? ScriptEventType::Key : kind == "keydown" ? ScriptEventType::KeyDown : ScriptEventType::KeyUp;
            e.key = std::string(words[2]);
        } else if (kind == "press") {
            if (words.size() != 3) throw InputScriptError(lineNumber, "expected '<seconds> press <name>'");
            e.type = ScriptEventType::Press;
            e.key = std::string(words[2]);
        } else {
            throw InputScriptError(lineNumber, "unknown event '" + Printable(kind) +
                                                   "' (expected down, move, up, key, keydown, keyup or press)");
        }
        lastTime = e.time;
        script.events_.push_back(std::move(e));
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    const std::string text = ReadScriptFile(path);
    try {
        return Parse(text);
    } catch (const InputScriptError& e) {
        // Built anew from the bare message, since what() already holds the line prefix and would
        // repeat it.
        throw InputScriptError(e.line(), e.message(), path);
    }
}

ScriptedInputSource::ScriptedInputSource(InputSystem& input, InputScript script, PlayerLoop* loop)
    : input_(input), script_(std::move(script)) {
    // The callback holds this, so the object must stay at its address while registered. With a
    // null loop nothing is registered and the owner has to call Pump.
    if (loop) handle_ = loop->Add(LoopPhase::Input, LoopOrder::Components, [this] { Pump(Time::unscaledTime()); });
}

bool ScriptedInputSource::Press(const ScriptEvent& e) {
    // Looked up when the press is due, not at load, so it finds the element where it is now.
    // Having no target function counts as not found.
    std::optional<Vector2> at = pressTarget_ ? pressTarget_(e.key) : std::nullopt;
    if (!at) {
        error_ = InputScriptError(e.line, "no element named '" + Printable(e.key) + "' can be pressed now");
        // Jumping to the end makes finished() true and keeps later pumps from feeding the rest.
        // The error is stored before the handler runs, so the handler can read it through error().
        next_ = script_.events().size();
        if (onError_) onError_(*error_);
        return false;
    }
    // The move goes first so that pointer listeners see the pointer arrive before the button goes
    // down.
    input_.Push({PointerEventType::Move, *at}, e.time);
    input_.Push({PointerEventType::Down, *at}, e.time);
    pendingUp_ = *at;
    return true;
}

std::size_t ScriptedInputSource::Pump(double now) {
    std::size_t fed = 0;
    if (pendingUp_) {
        // The release carries the current time, not the press's. A press scripted at 1.0 and
        // released by a pump at 1.03 lasts 0.03 seconds. It is not counted in the result, as the
        // press already was.
        input_.Push({PointerEventType::Up, *pendingUp_}, now);
        pendingUp_.reset();
    }
    const auto& events = script_.events();
    // A press ends the loop even if later events are due; they wait for the next pump, after the
    // release. With the tolerance, an event at 0.3 runs when the clock reads 0.2999995.
    while (!pendingUp_ && next_ < events.size() && events[next_].time <= now + 1e-6) {
        // The index moves on before the event is pushed, so a callback that reads position() finds
        // this event already taken.
        const ScriptEvent& e = events[next_++];
        ++fed;
        switch (e.type) {
            case ScriptEventType::Down: input_.Push({PointerEventType::Down, e.position}, e.time); break;
            case ScriptEventType::Move: input_.Push({PointerEventType::Move, e.position}, e.time); break;
            case ScriptEventType::Up: input_.Push({PointerEventType::Up, e.position}, e.time); break;
            case ScriptEventType::KeyDown: input_.PushKeyDown(e.key); break;
            case ScriptEventType::KeyUp: input_.PushKeyUp(e.key); break;
            case ScriptEventType::Key:
                input_.PushKeyDown(e.key);
                input_.PushKeyUp(e.key);
                break;
            case ScriptEventType::Press:
                // The failed press is included in the count.
                if (!Press(e)) return fed;
                break;
        }
    }
    return fed;
}

}  // namespace Engine
