/*
 * Gives the save tests sample saveables, a log recorder and a fixture with the save system wired
 * together. The fixture's saver turns registered saveables into a model, the parser and packer
 * turn that into bytes, and the pipeline goes the other way. Clock, random bytes, key settings and
 * storage are test versions, and frames steps the player loop by hand. A saveable has to be
 * registered through Construct before the saver can see it.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/saves/SaveContext.h"
#include "framework/saves/SaveConverter.h"
#include "framework/saves/SaveIo.h"
#include "framework/saves/SavePacker.h"
#include "framework/saves/SaveParser.h"
#include "framework/saves/SavePipeline.h"
#include "framework/saves/Saveable.h"
#include "framework/saves/Saver.h"
#include "platform/clock/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/storage/MemoryFileSystem.h"
#include "platform/tasks/FrameStepper.h"
#include "platform/tasks/TaskScheduler.h"

namespace SavesTesting {

using namespace Orvane::Saves;

// The names of these values stand in the EnumNames specialization at the end, which has to grow
// with this list.
enum class Tier { Bronze, Gold };

// A record with every kind of member the files hold.
struct PurseSave : SaveRecord<PurseSave> {
    int coins = 0;
    std::string owner;
    std::vector<int> history;
    std::optional<std::string> note;
    Tier tier = Tier::Bronze;
    std::chrono::system_clock::time_point lastGift{};
    template <class V>
    void Visit(V& v) {
        // A member that is not listed here is not stored. Members are passed by reference, so one
        // list can serve both reading and writing.
        v("Coins", coins);
        v("Owner", owner);
        v("History", history);
        v("Note", note);
        v("Tier", tier);
        v("LastGift", lastGift);
    }
};

// A saveable with a separate record; starts with 10 coins on a first run.
class Purse : public SaveableComponent<PurseSave> {
public:
    explicit Purse(std::string id = "WalletSave") : id_(std::move(id)) {}
    std::string SaveId() const override { return id_; }
    PurseSave Serialize() const override { return state; }
    void Deserialize(const PurseSave& record) override {
        // Throws before state or loads is touched, so a failed load leaves the purse as it was.
        // With failLoads at 1 the first call throws and the second succeeds.
        if (failLoads > 0) {
            --failLoads;
            throw std::runtime_error("broken purse");
        }
        state = record;
        ++loads;
    }
    PurseSave PrepareInitialSave() const override {
        PurseSave initial;
        // Differs from the default of 0, so a test can tell a first-run load from no load at all.
        initial.coins = 10;
        return initial;
    }

    PurseSave state;
    int loads = 0;
    int failLoads = 0;  // loads that throw

private:
    std::string id_;
};

// A saveable that is its own record; `constructed` is not saved.
class BestScore : public SelfSaveableComponent<BestScore> {
public:
    std::string SaveId() const override { return "ScoreSave"; }
    template <class V>
    void Visit(V& v) {
        v("Best", best);
        v("Games", games);
    }
    int best = 0;
    int games = 0;
    int constructed = 7;
};

inline SaveKeySettings TestKey() {
    SaveKeySettings key;
    key.keyData = "0123456789abcdefghijklmnopqrstuv";
    key.salt = "saltsalt";
    return key;
}

// Fixed bytes for IVs, so files can be compared.
class CountingRandom final : public Engine::Crypto::IRandomBytes {
public:
    void Fill(std::span<std::uint8_t> out) override {
        // The counter runs on between calls: two requests for 16 bytes give 1 to 16, then 17 to
        // 32. After 255 it wraps to 0.
        for (auto& b : out) b = next++;
    }
    std::uint8_t next = 1;
};

// Collects log lines of one level.
class LogCapture {
public:
    LogCapture()
        : subscription_(Engine::Log::Listen([this](Engine::LogLevel level, std::string_view text) {
              // The text is copied because a string_view need not stay valid after the callback
              // returns.
              lines.push_back({level, std::string(text)});
          })) {}
    bool Has(Engine::LogLevel level, std::string_view part) const {
        for (const auto& line : lines)
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(Engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines) n += line.level == level;
        return n;
    }
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };
    // Holds lines of every level since construction; Has and Count filter by the level they are
    // asked for.
    std::vector<Line> lines;

private:
    // Declared after lines and therefore destroyed before it, so the listener is gone before the
    // vector it fills.
    Engine::Log::Subscription subscription_;
};

// The save system wired by hand over an in-memory data folder.
class SavesFixture : public ::testing::Test {
protected:
    SavesFixture() {
        Engine::Time::Reset();
        Engine::PlayerLoop::SetCurrent(&loop);
        converter->AddConverter(std::make_shared<DropOlderSavesConverter>(version->minimumVersion));
    }
    ~SavesFixture() override {
        // Pool threads stop first, while the members their work may use still exist. The current
        // loop is cleared next, because loop is a member and is destroyed after this body.
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::PlayerLoop::SetCurrent(nullptr);
        Engine::Time::Reset();
    }

    std::shared_ptr<SaveModel> Model(std::chrono::system_clock::time_point when) const {
        return std::make_shared<SaveModel>(SerializationHeader{when, version->currentVersion});
    }
    SaveParsingResult ReadBytes(const Bytes& bytes) { return pipeline->Parse(bytes, "test"); }
    // Packs the tree first, so hand-made content takes the same path as the bytes of a file.
    SaveParsingResult ReadTree(const Tree& tree) { return ReadBytes(packer->Pack(tree)); }

    // Members are built in this order and later ones take earlier ones as arguments: injector
    // before registry, random before packer, and packer, converter and parser before pipeline. A
    // member moved above something it uses would read an object that is not constructed yet.
    Engine::PlayerLoop loop;
    Engine::FrameStepper frames{loop};
    std::shared_ptr<Engine::TestClock> clock = std::make_shared<Engine::TestClock>();
    std::shared_ptr<SerializationVersion> version = std::make_shared<SerializationVersion>();
    std::shared_ptr<SaveInjector> injector = std::make_shared<SaveInjector>();
    std::shared_ptr<SaveablesRegistry> registry = std::make_shared<SaveablesRegistry>(injector);
    std::shared_ptr<CountingRandom> random = std::make_shared<CountingRandom>();
    std::shared_ptr<SavePacker> packer = std::make_shared<SavePacker>(std::make_shared<SaveKeySettings>(TestKey()), random);
    std::shared_ptr<SaveParser> parser = std::make_shared<SaveParser>(registry, clock, version);
    std::shared_ptr<SaveConverter> converter = std::make_shared<SaveConverter>();
    std::shared_ptr<SavePipeline> pipeline = std::make_shared<SavePipeline>(packer, converter, parser);
    std::shared_ptr<Saver> saver = std::make_shared<Saver>(registry, injector, clock, version);
    std::shared_ptr<Engine::MemoryFileSystem> files = std::make_shared<Engine::MemoryFileSystem>();
    std::shared_ptr<LocalSaveWorker> local =
        std::make_shared<LocalSaveWorker>(files, std::make_shared<SaveFolder>(SaveFolder{"data"}));
};

}  // namespace SavesTesting

template <>
struct Engine::EnumNames<SavesTesting::Tier> {
    // The length has to match the pairs listed. Were it larger, the remaining entries would be
    // zero-filled and read as Bronze with an empty name.
    static constexpr std::array<std::pair<SavesTesting::Tier, std::string_view>, 2> values{{
        {SavesTesting::Tier::Bronze, "Bronze"}, {SavesTesting::Tier::Gold, "Gold"}}};
};
