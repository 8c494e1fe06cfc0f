/*
 * Sends analytics events through the service, its debug log platform, its installers and the
 * events router, and compares what comes out as plain text. SendAllForms pushes five event forms
 * into the service, RecordingPlatform turns each one it receives into a string, and AllForms holds
 * the strings expected in call order, so these three have to change together. LogCapture listens
 * to the engine log for the duration of a test and catches warnings, exceptions and debug lines.
 * The last tests build the service through the container and start a router by hand.
 */
#include "framework/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/analytics/AnalyticEventsRouter.h"
#include "framework/analytics/AnalyticsInstaller.h"
#include "framework/analytics/DebugLogAnalyticsPlatform.h"
#include "framework/core/Modules.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

namespace {

using namespace Orvane::Analytics;

// Records every call as text; throws on every call when asked.
class RecordingPlatform final : public IAnalyticsPlatform {
public:
    explicit RecordingPlatform(std::vector<std::string> tags, bool throws = false)
        : tags_(std::move(tags)), throws_(throws) {}

    std::vector<std::string> Tags() const override { return tags_; }
    void TrackGameEvent(const std::string& name) override { Record(name); }
    void TrackGameEvent(const std::string& name, const std::string& p, int v) override {
        // The result has to match AllForms exactly: "start", "level" and 7 become "start level=7".
        Record(name + " " + p + "=" + std::to_string(v));
    }
    void TrackGameEvent(const std::string& name, const std::string& p, const std::string& v) override {
        // The quotes keep a string value apart from an int, so a call that lands in the wrong
        // overload changes the text.
        Record(name + " " + p + "='" + v + "'");
    }
    void TrackGameEvent(const std::string& name, const AnalyticsParameters& ps) override {
        // Only the number of parameters is kept, so a map of two gives "start {2}". Their names
        // and values are checked in the debug log test instead.
        Record(name + " {" + std::to_string(ps.size()) + "}");
    }
    void TrackBusinessEvent(const BusinessEvent& e) override { Record("business " + e.currency); }

    std::vector<std::string> events;

private:
    void Record(std::string text) {
        // The throw comes before the push, so a failing platform leaves its events empty.
        if (throws_) throw std::runtime_error("platform down");
        events.push_back(std::move(text));
    }
    std::vector<std::string> tags_;
    bool throws_;
};

// Leaving info out stores nullopt, which is not the same as a SpendingInfo with empty text: the
// debug log prints "(valid: )" for the first and "(valid: False)" for the second.
BusinessEvent Business(std::string currency, double amount, std::optional<SpendingInfo> info = std::nullopt,
                       std::string cart = "", std::string receipt = "", std::string transaction = "") {
    BusinessEvent e;
    e.currency = std::move(currency);
    e.amount = amount;
    e.info = std::move(info);
    e.cartType = std::move(cart);
    e.receiptInApp = std::move(receipt);
    e.transactionId = std::move(transaction);
    return e;
}

// The listener keeps a pointer to this object, so a capture must stay where it was created.
// Members are destroyed in reverse order, so sub goes before the lines its callback writes to;
// keep lines declared first.
struct LogCapture {
    std::vector<std::pair<Engine::LogLevel, std::string>> lines;
    Engine::Log::Subscription sub = Engine::Log::Listen(
        [this](Engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    int Count(Engine::LogLevel level) const {
        int n = 0;
        for (const auto& l : lines) n += l.first == level ? 1 : 0;
        return n;
    }
};

// Every form, tagged or not, once.
void SendAllForms(IAnalytics& a, const std::string& tag) {
    const AnalyticsParameters ps{{"level", 3}, {"mode", std::string("Beta")}};
    const BusinessEvent business = Business("USD", 4.99);
    // An empty tag selects the untagged methods; it is not passed on as a tag.
    if (tag.empty()) {
        a.TrackGameEvent("start");
        a.TrackGameEvent("start", "level", 7);
        a.TrackGameEvent("start", "mode", std::string("Alpha"));
        a.TrackGameEvent("start", ps);
        a.TrackBusinessEvent(business);
    } else {
        a.TrackGameEventWithTag(tag, "start");
        a.TrackGameEventWithTag(tag, "start", "level", 7);
        a.TrackGameEventWithTag(tag, "start", "mode", std::string("Alpha"));
        a.TrackGameEventWithTag(tag, "start", ps);
        a.TrackBusinessEventWithTag(tag, business);
    }
}

// Vectors compare element by element, so the order must follow the calls in SendAllForms. The tag
// is not recorded, which lets one list serve tagged and untagged runs.
const std::vector<std::string> AllForms{"start", "start level=7", "start mode='Alpha'", "start {2}", "business USD"};

TEST(Analytics, WithoutPlatformsEveryCallWarnsOnce) {
    LogCapture log;
    Analytics analytics({});
    SendAllForms(analytics, "");
    SendAllForms(analytics, "ga");
    // Two rounds of five forms give ten warnings, one for each call and not one for each service.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 10);
    for (const auto& l : log.lines) EXPECT_EQ(l.second, "No analytics platforms connected");
}

TEST(Analytics, TagsChooseThePlatforms) {
    struct Case {
        std::string tag;
        bool toGa, toAppsflyer, toDebug;
    };
    // With "ga" the first and third platforms get all five events and the second gets nothing.
    // "none" matches no platform's tag, yet the one tagged "DebugLog" still receives everything.
    const Case cases[] = {
        {"", true, true, true},
        {"ga", true, false, true},
        {"af", false, true, true},
        {"none", false, false, true},
    };
    // Platforms and service are built anew for each case, because recorded events pile up and
    // would spill into the next comparison.
    for (const Case& c : cases) {
        auto ga = std::make_shared<RecordingPlatform>(std::vector<std::string>{"ga"});
        // Two tags show that matching one of them, here "af", is enough.
        auto af = std::make_shared<RecordingPlatform>(std::vector<std::string>{"af", "x"});
        auto debug = std::make_shared<RecordingPlatform>(std::vector<std::string>{"DebugLog"});
        Analytics analytics({ga, af, debug});
        SendAllForms(analytics, c.tag);
        const std::vector<std::string> none;
        EXPECT_EQ(ga->events, c.toGa ? AllForms : none) << "tag '" << c.tag << "'";
        EXPECT_EQ(af->events, c.toAppsflyer ? AllForms : none) << "tag '" << c.tag << "'";
        EXPECT_EQ(debug->events, c.toDebug ? AllForms : none) << "tag '" << c.tag << "'";
    }
}

TEST(Analytics, AThrowingPlatformDoesNotStopTheOthers) {
    LogCapture log;
    // The broken platform is first in the list, so the other one gets its events only if the
    // service catches the exception and carries on. Neither has a tag, which does not matter for
    // untagged calls.
    auto broken = std::make_shared<RecordingPlatform>(std::vector<std::string>{}, true);
    auto fine = std::make_shared<RecordingPlatform>(std::vector<std::string>{});
    Analytics analytics({broken, fine});
    SendAllForms(analytics, "");
    EXPECT_EQ(fine->events, AllForms);
    // Each of the five forms fails once on the broken platform and is logged once as an exception.
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 5);
}

TEST(DebugLogAnalytics, WritesEachFormAsItsLogLine) {
    LogCapture log;
    // The platform is called directly, without the service, so the captured lines are its own
    // output alone.
    DebugLogAnalyticsPlatform platform;
    platform.TrackGameEvent("start");
    platform.TrackGameEvent("start", "level", 7);
    platform.TrackGameEvent("start", "mode", "Alpha");
    platform.TrackGameEvent("start", AnalyticsParameters{{"level", 3}, {"mode", std::string("Beta")}});
    // The three business events cover info that is complete, info with an empty second field, and
    // no info at all. The amounts also show the number format: 4.99 keeps its decimals, while 1
    // prints as "1".
    platform.TrackBusinessEvent(Business("USD", 4.99, SpendingInfo{"coins", "pack_1"}, "shop", "r1", "t1"));
    platform.TrackBusinessEvent(Business("EUR", 1, SpendingInfo{"coins", ""}));
    platform.TrackBusinessEvent(Business("EUR", 2));
    const std::string pre = "Debug Analytics: <color=#9CFF5D>", post = "</color>";
    const std::vector<std::string> expected{
        pre + "start" + post,
        pre + "start: 'level' = 7)" + post,
        pre + "start: 'mode' = 'Alpha'" + post,
        pre + "start: ('level' = '3','mode' = 'Beta')" + post,
        pre + "Business event: 4.99 of USD, coins#pack_1 (valid: True), transaction: t1, receipt: r1, cart: shop" + post,
        pre + "Business event: 1 of EUR, coins# (valid: False), transaction: , receipt: , cart: " + post,
        pre + "Business event: 2 of EUR, # (valid: ), transaction: , receipt: , cart: " + post,
    };
    // This must be an ASSERT, since the loop below indexes log.lines by the expected size and
    // would read past the end if lines were absent.
    ASSERT_EQ(log.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.lines[i].first, Engine::LogLevel::Message);
        EXPECT_EQ(log.lines[i].second, expected[i]);
    }
    const std::vector<std::string> tags{"DebugLog", "dl"};
    EXPECT_EQ(platform.Tags(), tags);
}

// Text in the first field is not enough for validity: "coins" with an empty second field is still
// invalid.
TEST(SpendingInfo, ValidityAndText) {
    EXPECT_FALSE(SpendingInfo::Empty().IsValid());
    EXPECT_FALSE((SpendingInfo{"coins", ""}).IsValid());
    EXPECT_TRUE((SpendingInfo{"coins", "p"}).IsValid());
    EXPECT_EQ((SpendingInfo{"coins", "p"}).ToString(), "'coins':'p'");
}

TEST(AnalyticsInstallers, ServiceFansOutToTheBoundPlatforms) {
    Engine::Di::Container project("Project");
    project.Install<AnalyticsInstaller>();
    project.Install<DebugLogAnalyticsInstaller>();
    auto recorder = std::make_shared<RecordingPlatform>(std::vector<std::string>{"ga"});
    // This binding adds to the one from the debug log installer and does not replace it: the
    // single event below reaches both the recorder and the log.
    project.Bind<IAnalyticsPlatform>().FromInstance(recorder);
    auto analytics = project.Resolve<IAnalytics>();
    // Both resolves must give the same pointer, so users of the container share one service.
    EXPECT_EQ(analytics.get(), project.Resolve<IAnalytics>().get());

    // Capturing starts after the wiring, so the count of one covers the event alone and nothing
    // logged during installation.
    LogCapture log;
    analytics->TrackGameEventWithTag("ga", "won");
    EXPECT_EQ(recorder->events, std::vector<std::string>{"won"});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, DebugLogAnalyticsPlatform::Line("won"));

    EXPECT_EQ(DebugLogAnalyticsInstaller().SupportedBuildType(), Orvane::Core::BuildType::Debug);
    EXPECT_EQ(AnalyticsInstaller().Name(), "Orvane.Analytics");
    EXPECT_EQ(DebugLogAnalyticsInstaller().Name(), "Orvane.Analytics.DebugLog");
}

// Counts the Subscribe calls and sends an event from inside, which proves that the inherited
// Analytics() accessor already works at that point.
class CountingRouter final : public AnalyticEventsRouter {
public:
    using AnalyticEventsRouter::AnalyticEventsRouter;
    int subscribed = 0;

protected:
    void Subscribe() override {
        ++subscribed;
        Analytics().TrackGameEvent("subscribed");
    }
};

TEST(AnalyticEventsRouter, InitializeSubscribes) {
    auto recorder = std::make_shared<RecordingPlatform>(std::vector<std::string>{});
    // The vector type is spelled out because make_shared cannot deduce a type from a bare braced
    // list.
    CountingRouter router(std::make_shared<Analytics>(std::vector<std::shared_ptr<IAnalyticsPlatform>>{recorder}));
    router.Initialize();
    EXPECT_EQ(router.subscribed, 1);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"subscribed"});
}

}  // namespace
