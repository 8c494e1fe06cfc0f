#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/root/FrameClock.h"
#include "app/root/UiQueries.h"
#include "game/field/input/GameInput.h"
#include "game/field/update/FieldUpdater.h"
#include "game/flow/core/GameModeType.h"
#include "platform/core/Fatal.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "tests/app/root/support/BotPlayer.h"
#include "tests/app/root/support/ComposedGame.h"
#include "tests/app/root/support/SaveEditing.h"

namespace Veltro::Granulo {
namespace {

using Modes::GameModeType;
using Testing::BotPlayer;
using Testing::ComposedGame;
using namespace std::chrono_literals;

// The frame clock of a headless run that the player can also wait on: a jump forward is the
// half hour a player spends away while a life refills.
class WaitingClock final : public Engine::IClock {
public:
    explicit WaitingClock(std::chrono::system_clock::time_point start) : frames_(start) {}
    std::chrono::system_clock::time_point UtcNow() const override { return frames_.UtcNow() + waited_; }
    Engine::LocalDateTime LocalNow() const override { return {UtcNow(), {}}; }
    double RealtimeSinceStartup() const override { return frames_.RealtimeSinceStartup(); }
    void Wait(std::chrono::seconds time) { waited_ += time; }

private:
    FrameClock frames_;
    std::chrono::seconds waited_{};
};

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// What must never go back in the save: each mode's level, the coins and lives ever earned
// and spent, each mode's best score.
struct Progress {
    std::map<std::string, double> values;

    static Progress Of(const nlohmann::ordered_json& save) {
        Progress p;
        for (const auto& [key, record] : save.items()) {
            if (!record.is_object()) continue;
            if (key.rfind("LevelSave", 0) == 0 && record.contains("Level")) p.values[key] = record["Level"].get<double>();
            if (record.contains("MaxScore") && record["MaxScore"].is_number()) p.values[key + ".MaxScore"] = record["MaxScore"].get<double>();
        }
        if (save.contains("WalletSave") && save["WalletSave"].contains("Accounts"))
            for (const auto& account : save["WalletSave"]["Accounts"]) {
                const std::string currency = account.value("Currency", "");
                const double amount = account.value("Amount", 0.0), spent = account.value("Spent", 0.0);
                p.values["earned " + currency] = amount + spent;
                p.values["spent " + currency] = spent;
            }
        return p;
    }

    // The values that went back since `before`, one a line.
    std::string BackwardsFrom(const Progress& before) const {
        std::string out;
        for (const auto& [key, old] : before.values) {
            auto now = values.find(key);
            if (now == values.end())
                out += key + " is gone\n";
            else if (now->second < old)
                out += key + " went from " + std::to_string(old) + " to " + std::to_string(now->second) + "\n";
        }
        return out;
    }
};

enum class Ending { Won, Lost, Left };

// A shaped level clears what fits, so dropping blocks anywhere seldom ends it: the player
// gives it up after this many seconds in play.
constexpr double GiveUpShapesAfter = 30;

// A thousand levels of the three modes from a fresh data folder, the game quit and started
// again on it every fifty levels. Goal levels are played by the bot to win; endless levels
// are lost fast by dropping every block, shaped levels by dropping blocks anywhere on the
// picture. Lives that run out refill on the clock: the player waits half an hour.
class Soak : public ComposedGame {
protected:
    void StartSession() {
        clock_ = std::make_shared<WaitingClock>(now_);
        // Every other session the remote configuration makes the endless mode free, so that it
        // is played also when the coins have run out.
        Start({.remoteProfile = restarts_ % 2 ? "FreeEndless" : "", .now = std::chrono::time_point_cast<std::chrono::seconds>(now_), .seed = seed_, .clock = clock_});
        ASSERT_TRUE(RunUntil([&] { return IsOpen("HomeWindow"); }, 10)) << Dump()["windows"].dump();
    }

    void QuitAndStartAgain() {
        RunSeconds(1);
        const auto before = Dump();
        const Progress saved = CheckedSave();
        now_ = clock_->UtcNow() + 1min;
        ++seed_;
        TearDown();
        SetUp();
        ++restarts_;
        StartSession();
        const auto after = Dump();
        EXPECT_TRUE(after["save"]["loadedAtStart"].get<bool>()) << "restart " << restarts_;
        EXPECT_EQ(after["game"]["levels"], before["game"]["levels"]) << "restart " << restarts_;
        EXPECT_EQ(after["wallet"], before["wallet"]) << "restart " << restarts_;
        EXPECT_EQ(CheckedSave().BackwardsFrom(saved), "") << "restart " << restarts_;
    }

    // The stored save: it opens, it has its header, and nothing in it went back.
    Progress CheckedSave() {
        nlohmann::ordered_json tree;
        try {
            tree = ::Granulo::Testing::ReadSave(files_, "data");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the save does not open after " << played_ << " levels: " << e.what();
            return last_;
        }
        EXPECT_TRUE(tree.contains("header")) << "after " << played_ << " levels";
        Progress now = Progress::Of(tree);
        const std::string back = now.BackwardsFrom(last_);
        EXPECT_EQ(back, "") << "after " << played_ << " levels";
        if (back.empty()) last_ = now;
        return now;
    }

    // Plays one level of that mode from the home window back to it. Nothing when the mode
    // can not start now (the endless mode's price not at hand).
    std::optional<Ending> PlayLevel(GameModeType type) {
        const char* button = type == GameModeType::Alpha ? "Play" : type == GameModeType::Beta ? "Endless" : "Shapes";
        std::optional<Ending> ending;
        std::unique_ptr<BotPlayer> bot;
        bool started = false;
        double inLevel = 0, stuck = 0, nextDrop = 0;
        const double step = 1.0 / 20;
        std::size_t lastWindows = 0;
        int waitsInARow = 0;
        const char* reviveChoice = nullptr;
        while (true) {
            const auto windows = OpenWindows();
            if (windows.empty()) {
                RunSeconds(step);
                continue;
            }
            const auto& top = windows.back();
            auto pressed = [&](const char* name) { return Press(name); };
            bool acted = false;
            if (windows.size() == 1 && top.type == "HomeWindow") {
                if (ending) return ending;
                if (started) {
                    ADD_FAILURE() << "back home without an end of the level";
                    return Ending::Left;
                }
                if (LivesLeft() < 1) {
                    ++waits_;
                    clock_->Wait(30min);
                    RunSeconds(1.5);
                    if (++waitsInARow > 12) {
                        ADD_FAILURE() << "no life comes back on the clock";
                        return Ending::Left;
                    }
                    continue;
                }
                waitsInARow = 0;
                acted = pressed(button);
            } else if (top.type == "GoalExplanationWindow" || top.type.rfind("InstructionWindow", 0) == 0) {
                acted = ending ? pressed("Home") || pressed("Play") : pressed("Play");
                if (acted && !ending) started = true;
            } else if (top.type == "GameWindow" && windows.size() == 1) {
                started = true;
                if (ending) {
                    // A restart of the level after the revive was declined: leave it.
                    acted = pressed("Home");
                } else if (inLevel > (type == GameModeType::Gamma ? GiveUpShapesAfter : 400)) {
                    ++left_;
                    acted = pressed("Home");
                } else if (InPlay(type)) {
                    stuck = 0;
                    if (type == GameModeType::Alpha) {
                        if (!bot) bot = std::make_unique<BotPlayer>(*app_, input_, Mode(type));
                    } else if (inLevel >= nextDrop) {
                        if (type == GameModeType::Beta)
                            SwipeDown();
                        else
                            DropOnThePicture();
                        nextDrop = inLevel + 0.35;
                    }
                }
            } else if (top.type == "LevelCompletingWindow") {
                ending = ending.value_or(Ending::Won);
                bot.reset();
                acted = pressed("Claim") || pressed("Next");
            } else if (top.type == "ReviveWindow") {
                ending = ending.value_or(Ending::Lost);
                bot.reset();
                // Declined both ways in turn: home, or the warning and a restart of the level.
                if (!reviveChoice) reviveChoice = (++revivesDeclined_ % 2) ? "Home" : "RetryButton";
                acted = pressed(reviveChoice);
            } else if (top.type == "LevelFailingWindow") {
                ending = ending.value_or(Ending::Lost);
                bot.reset();
                acted = pressed("Home");
            } else if (top.type == "LoseProgressWarningWindow") {
                ending = ending.value_or(Ending::Left);
                bot.reset();
                acted = pressed("QuitButton");
            } else if (!started && !ending && top.type != "GameWindow") {
                // A store over home: the mode's price is not at hand.
                if (pressed("CloseButton") || pressed("Close")) {
                    RunUntil([&] { return OpenWindows().size() == 1; }, 3);
                    return std::nullopt;
                }
            } else {
                // A store over the revive offer: no life left to retry with, so home instead.
                if (reviveChoice) reviveChoice = "Home";
                acted = pressed("CloseButton") || pressed("Close") || pressed("OkButton");
            }
            if (acted || windows.size() != lastWindows) stuck = 0;
            lastWindows = windows.size();
            RunSeconds(step);
            if (started) inLevel += step;
            stuck += step;
            if (Engine::FatalErrors::First()) {
                ADD_FAILURE() << "fatal error: " << *Engine::FatalErrors::First();
                return Ending::Left;
            }
            if (stuck > 600) {
                ADD_FAILURE() << "stuck in " << Modes::ToString(type) << " level: " << Dump()["windows"].dump();
                return Ending::Left;
            }
        }
    }

    double LivesLeft() { return Dump()["lives"].value("count", 0.0); }

    bool InPlay(GameModeType type) {
        if (type == GameModeType::Gamma) return ShownRect("NextBlock").has_value();
        auto& mode = Mode(type);
        auto updater = mode.TryResolve<FieldUpdater>();
        return updater && updater->IsUpdatingField();
    }

    void Step() { app_->Step(); }

    // A quick swipe down where the block falls.
    void SwipeDown() {
        input_.PushPointerDown({310, 560});
        Step();
        input_.PushPointerMove({310, 620});
        Step();
        input_.PushPointerMove({310, 780});
        Step();
        input_.PushPointerUp({310, 780});
        Step();
    }

    // The next block dragged onto a random place of the picture; a place where it does not
    // fit sends it back.
    void DropOnThePicture() {
        const auto block = ShownRect("NextBlock");
        const auto field = ShownRect("Field");
        if (!block || !field) return;
        const Engine::Vector2 from{block->x + block->width / 2, block->y + block->height / 2};
        std::uniform_real_distribution<float> across(0.1f, 0.9f);
        const Engine::Vector2 to{field->x + field->width * across(random_), field->y + field->height * across(random_)};
        input_.PushPointerDown(from);
        Step();
        for (int i = 1; i <= 8; ++i) {
            input_.PushPointerMove(from + (to - from) * (static_cast<float>(i) / 8));
            Step();
        }
        input_.PushPointerUp(to);
        Step();
    }

    std::shared_ptr<WaitingClock> clock_;
    std::chrono::system_clock::time_point now_ = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 10h;
    unsigned seed_ = 1;
    std::mt19937 random_{7};
    Progress last_;
    int played_ = 0, restarts_ = 0, waits_ = 0, left_ = 0, revivesDeclined_ = 0;
};

TEST_F(Soak, AThousandLevelsOfEveryModeWithRestarts) {
    const int levels = FromEnvironment("GRANULO_SOAK_LEVELS", 1000);
    const int perSession = 50;
    const auto began = std::chrono::steady_clock::now();
    // Goal levels between an endless and a shaped one.
    const GameModeType order[] = {GameModeType::Alpha, GameModeType::Beta, GameModeType::Alpha, GameModeType::Gamma};
    std::map<std::string, std::map<std::string, int>> tally;
    std::map<int, long> rss;
    StartSession();
    if (HasFatalFailure()) return;
    while (played_ < levels) {
        GameModeType type = order[played_ % 4];
        std::optional<Ending> ending = PlayLevel(type);
        if (!ending) ending = PlayLevel(type = GameModeType::Alpha);
        ++played_;
        ++tally[Modes::ToString(type)][*ending == Ending::Won ? "won" : *ending == Ending::Lost ? "lost" : "left"];
        CheckedSave();
        if (HasFailure()) break;
        if (played_ % perSession == 0) {
            rss[played_] = ResidentKilobytes();
            std::cout << "[soak] " << played_ << " levels, " << restarts_ << " restarts, rss " << rss[played_] / 1024
                      << " MiB, " << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count()
                      << " s, levels " << Dump()["game"]["levels"].dump() << std::endl;
            if (played_ < levels) QuitAndStartAgain();
            if (HasFailure()) break;
        }
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count();
    std::ostringstream summary;
    summary << played_ << " levels, " << restarts_ << " restarts, " << waits_ << " half hours waited for lives, "
            << left_ << " levels given up, " << seconds << " s;";
    for (const auto& [mode, ends] : tally)
        for (const auto& [how, count] : ends) summary << " " << mode << " " << how << " " << count << ";";
    if (rss.count(100)) summary << " rss at 100: " << rss[100] / 1024 << " MiB;";
    if (rss.count(levels)) summary << " rss at " << levels << ": " << rss[levels] / 1024 << " MiB";
    std::cout << "[soak] " << summary.str() << std::endl;
    RecordProperty("soak", summary.str());
    ASSERT_EQ(played_, levels);
    EXPECT_GT(Dump()["game"]["levels"]["Alpha"].get<int>(), std::min(levels / 4, 10)) << "goal levels are won and go on";
    if (rss.count(100) && levels >= 200) {
        EXPECT_LE(rss[levels], rss[100] * 11 / 10) << "memory after " << levels << " levels against after 100";
    }
}

}  // namespace
}  // namespace Veltro::Granulo
