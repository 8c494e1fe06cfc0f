/*
 * Sends log text to the terminal, an optional file and the registered listeners. The level-named
 * calls end in Write, which does the output under one mutex and calls the listeners after
 * releasing it. That mutex also guards the listener list and the settings, so subscribing,
 * unsubscribing and switching files can happen from different threads.
 */
#include "platform/core/Log.h"

#include "platform/core/Fatal.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    // Starts at 1 because a Subscription with id 0 holds no listener.
    int nextId = 1;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleEnabled = true;

    LogState() {
        console = std::make_shared<spdlog::logger>(
            "granulo", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("%^[%l]%$ %v");
        console->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    // Built on first use, so logging works even while other static objects are being initialised.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Message: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Exception: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

}  // namespace

Log::Subscription& Log::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        this->~Subscription();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

Log::Subscription::~Subscription() {
    if (id_ == 0) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [this](const auto& l) { return l.first == id_; });
    id_ = 0;
}

void Log::Message(std::string_view text) { Write(LogLevel::Message, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::exception& e) {
    Write(LogLevel::Exception, e.what());
    // Written first, so the message is already logged when the fatal handler runs; Write has
    // released the mutex by then.
    if (dynamic_cast<const FatalError*>(&e)) FatalErrors::Report(e.what());
}
void Log::Exception(std::string_view text) { Write(LogLevel::Exception, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Listeners are copied and called outside the lock, since one that logs or subscribes would
    // otherwise lock the same non-recursive mutex again. One removed by another thread after the
    // copy can still get this message.
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // The text goes in as an argument, so braces in it are not read as format fields.
        if (s.consoleEnabled) s.console->log(ToSpd(level), "{}", StripTags(text));
        if (s.file) s.file->log(ToSpd(level), "{}", text);
        listeners.reserve(s.listeners.size());
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    for (auto& l : listeners) l(level, text);
}

Log::Subscription Log::Listen(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return Subscription(id);
}

void Log::SetLogFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) s.file->flush();
    s.file.reset();
    if (path.empty()) return;
    // When the old file can not be moved aside it is appended to, never truncated.
    std::error_code error;
    bool keptAside = true;
    // For a missing file the size call returns a huge value and sets error, so both tests are
    // needed. An empty file is not moved, just truncated.
    if (std::filesystem::file_size(path, error) > 0 && !error) {
        std::filesystem::rename(path, path + ".1", error);
        keptAside = !error;
    }
    s.file = std::make_shared<spdlog::logger>(
        "granulo-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, keptAside));
    s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    s.file->set_level(spdlog::level::trace);
    s.file->flush_on(spdlog::level::warn);
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleEnabled = enabled;
}

std::string Log::StripTags(std::string_view text) {
    static constexpr std::string_view tags[] = {"color", "b", "i", "size", "mspace"};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view inner = text.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
                // An opening color=green and a closing /color both reduce to color, so each is
                // dropped and the text between them stays.
                const std::string_view name = inner.substr(0, inner.find('='));
                bool known = false;
                for (auto t : tags) known = known || name == t;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown or unclosed tag just the '<' is copied and the scan goes on right after
        // it, so a known tag further in is still found.
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace Engine
