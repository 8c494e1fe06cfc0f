#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/time/TickManager.h"

namespace Veltro::Tools {
namespace {

// A tickable that notes its ticks and may act on the manager while it ticks.
class Ticker final : public Engine::Di::ITickable {
public:
    Ticker(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void Tick() override {
        journal_.push_back(name_);
        if (onTick) onTick();
    }
    std::function<void()> onTick;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// A tick may add and end registrations: what it adds waits for the next tick, what it
// ends is not ticked any more, even later in the same walk.
TEST(TickManager, RegistrationsChangedDuringATickTakeEffectAsTheyShould) {
    std::vector<std::string> journal;
    TickManager manager;
    Ticker a("a", journal), b("b", journal), c("c", journal), d("d", journal);
    TickRegistration ra = manager.Add(a);
    TickRegistration rb = manager.Add(b);
    TickRegistration rc = manager.Add(c);
    TickRegistration rd;
    a.onTick = [&] {
        rc.Reset();
        rd = manager.Add(d);
        a.onTick = nullptr;
    };
    manager.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    journal.clear();
    manager.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "d"}));
    rb.Reset();
    TickRegistration again = manager.Add(c);
    EXPECT_EQ(manager.Count(), 3u);
    journal.clear();
    manager.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "d", "c"}));
}

}  // namespace
}  // namespace Veltro::Tools
