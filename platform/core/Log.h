#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Message, Warning, Error, Exception };

// The engine log. Messages may carry rich-text colour tags ("<color=green>...</color>"):
// they are kept in log files and listeners, and stripped on a terminal.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    // Removes its listener when destroyed.
    class Subscription {
    public:
        Subscription() = default;
        explicit Subscription(int id) : id_(id) {}
        Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

    private:
        int id_ = 0;
    };

    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(const std::exception& e);
    static void Exception(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Every message, tags kept, on the thread that logged it.
    [[nodiscard]] static Subscription Listen(Listener listener);
    // Also write every message, tags kept, to this file (empty path: stop). The file a
    // previous run left is kept as "<path>.1" (replacing an older one), so the log of a
    // run that crashed survives the next start.
    static void SetLogFile(const std::string& path);
    // Terminal output on or off (on by default).
    static void SetConsoleEnabled(bool enabled);

    static std::string StripTags(std::string_view text);
};

}  // namespace Engine
