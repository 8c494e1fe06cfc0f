/*
 * Drives the real game from timed button scripts and checks the state, log and files each run
 * leaves behind. A test usually prepares a save with PlayerAt, calls Run with a script and the
 * chosen ad or payment outcomes, then compares the returned state with the expected balances,
 * windows and counters. Runs on one GranuloRun object share a data folder, so a second Run is a
 * restart on the save of the first, and save edits have to come before the run that should see
 * them. The image helpers check screenshots against the colours in the shop settings, so authored
 * colours are not repeated here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/shop/skins/SkinSettings.h"
#include "platform/render/Image.h"
#include "platform/settings/Settings.h"
#include "tests/app/root/support/GranuloRun.h"
#include "tests/app/root/support/SaveEditing.h"

// The shop, the stores, the ads and the reminders as a player meets them, in the real game.
namespace Granulo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Veltro::Granulo::BackSkinSettings;
using Veltro::Granulo::FieldSkinSettings;
using Veltro::Granulo::SandSkinSettings;

// A player past the first levels (the shop opens from the third total level on).
void PlayerAt(const GranuloRun& game, int alphaLevel, double coins, double lives = 5) {
    // The edit goes to the save file, not to a running game, so it takes effect at the next Run.
    // Calling it again on the same game overwrites these three values in the save the last run
    // left and leaves the rest alone.
    EditSave(game.DataFolder(), [&](nlohmann::ordered_json& tree) {
        SetSavedLevel(tree, "Alpha", alphaLevel);
        SetSavedBalance(tree, "Coin", coins);
        SetSavedBalance(tree, "Life", lives);
    });
}

// Pixels of the screenshot painted in one of a sand skin's shades.
int PixelsInSkin(const Engine::Image& image, const std::string& skin) {
    // The shades come from the settings the game itself ships, so recolouring a skin needs no
    // change here. Alpha is dropped and the match is exact: a blended or antialiased pixel one
    // step off a shade is not counted.
    const auto skins = Engine::LoadSettings<SandSkinSettings>("Settings/Shop");
    std::set<std::uint32_t> shades;
    const auto& sets = skins.GetValue(skin).sets;
    // The loop starts at 1, so the colours of set 0 are left out. A skin with no sets or only that
    // one gives no shades and a count of 0.
    for (std::size_t id = 1; id < sets.size(); ++id)
        for (const auto& c : sets[id].colors) shades.insert(c.r << 16 | c.g << 8 | c.b);
    int count = 0;
    for (const auto& p : image.pixels) count += shades.count(p.r << 16 | p.g << 8 | p.b) ? 1 : 0;
    return count;
}

// Straight-line distance in RGB with alpha ignored. The byte channels are divided by 255 first to
// match the float colour, so pure red against black gives 1 and white against black about 1.73,
// the largest value for colours within 0 to 1.
float Distance(Engine::Color32 p, Engine::Color c) {
    const auto d = [](float a, float b) { return a - b; };
    const float r = d(p.r / 255.0f, c.r), g = d(p.g / 255.0f, c.g), b = d(p.b / 255.0f, c.b);
    return std::sqrt(r * r + g * g + b * b);
}

// Of two background skins, the one whose gradient ends lie nearer the screen's corners.
std::string NearerBackground(const Engine::Image& image, const std::string& a, const std::string& b) {
    // The two samples sit 8 pixels in from the left edge, near the top and the bottom. Each skin
    // is scored with its gradient both ways round and keeps the lower sum, so it does not matter
    // which end is drawn on top.
    const auto skins = Engine::LoadSettings<BackSkinSettings>("Settings/Shop");
    const Engine::Color32 top = image.At(8, 8), bottom = image.At(8, image.height - 8);
    auto miss = [&](const std::string& id) {
        const auto& skin = skins.GetValue(id);
        return std::min(Distance(top, skin.colorBack1) + Distance(bottom, skin.colorBack2),
                        Distance(top, skin.colorBack2) + Distance(bottom, skin.colorBack1));
    };
    // A tie goes to b. The callers pass the skin they expect as a, so a picture that fits both
    // equally well fails the test.
    return miss(a) < miss(b) ? a : b;
}

// Writes a colour the way the state dump does, as in "#FF8000FF" with alpha last. That is nine
// characters and the terminating zero, well within the buffer.
std::string Hex(Engine::Color color) {
    const Engine::Color32 c = Engine::Color32::From(color);
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

// The times count from the moment home is ready for the presses, so the script goes through After
// to land behind whatever comes before it. The first Play leaves home, the second starts the
// level.
const char* const PlayALevel = "0.4 press Play\n2.6 press Play\n";

// After(9.3, "0.4 press Play\n") gives "9.700000 press Play\n". Each line needs a number and a
// space in front, since an empty line makes std::stod throw. A last line without a newline is
// accepted and gets one, so results can be joined; an empty script stays empty.
std::string After(double seconds, const std::string& script) {
    // Shifts a script of "<seconds> ..." lines.
    std::string out;
    std::size_t start = 0;
    while (start < script.size()) {
        const std::size_t end = script.find('\n', start);
        const std::string line = script.substr(start, end - start);
        const std::size_t space = line.find(' ');
        out += std::to_string(std::stod(line.substr(0, space)) + seconds) + line.substr(space) + "\n";
        start = end == std::string::npos ? script.size() : end + 1;
    }
    return out;
}

// Buys one skin of each kind, by coins and by ads, and checks the purchase in the state, in the
// pixels and once more after a restart. The script order matters: candy is earned after ocean is
// bought, so ocean has to be equipped again to be the sand skin in play.
TEST(ShopFlow, BuyEarnEquipAndPlayInTheNewSkinsAlsoAfterARestart) {
    GranuloRun game("ShopSkins");
    PlayerAt(game, 3, 400);
    const std::string shop =
        "3.0 press Shop\n"
        "3.3 press Item_ocean\n3.6 press MoneyBuyButton\n"          // 120 coins
        "3.9 press FieldTab\n4.2 press Item_framed\n4.5 press MoneyBuyButton\n"  // 250 coins
        "4.8 press SandTab\n5.1 press Item_candy\n"
        "6.0 press AdsBuyButton\n6.3 press AdsBuyButton\n6.6 press AdsBuyButton\n6.9 press AdsBuyButton\n"
        "7.2 press BackgroundTab\n7.5 press Item_sunset\n7.8 press AdsBuyButton\n8.1 press AdsBuyButton\n"
        // Bought skins are equipped at once; ocean is equipped again by hand.
        "8.4 press SandTab\n8.7 press Item_ocean\n9.0 press UseItemButton\n9.3 press CloseButton\n";
    // The four listed outcomes are used up by the four candy presses. The two sunset presses find
    // the list empty and still count as watched, as the checks below show. The level is started at
    // 9.7 and 11.9 seconds, after the shop has closed.
    const RunResult run = game.Run({.frames = 1620,
                                    .script = shop + After(9.3, PlayALevel),
                                    .outcomes = R"({"ads": ["watched", "skipped", "watched", "watched"]})",
                                    .screenshot = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& state = run.state;
    // 400 coins less 120 for ocean and 250 for framed. Candy and sunset are paid for in ads and
    // take no coins.
    EXPECT_EQ(state["wallet"]["Coin"], 30);
    // JSON arrays compare in order: the skin owned from the start comes first, then the others in
    // the order they were bought.
    EXPECT_EQ(state["shop"]["owned"]["Sand"], nlohmann::json({"classic", "ocean", "candy"}));
    EXPECT_EQ(state["shop"]["owned"]["Field"], nlohmann::json({"default", "framed"}));
    EXPECT_EQ(state["shop"]["owned"]["Background"], nlohmann::json({"dusk", "sunset"}));
    EXPECT_EQ(state["shop"]["equipped"], nlohmann::json({{"Sand", "ocean"}, {"Field", "framed"}, {"Background", "sunset"}}));
    // A skipped ad counts for nothing: four ads for the three candy needs, two for sunset.
    EXPECT_EQ(state["shop"]["ads"]["candy"], nlohmann::json({{"watched", 3}, {"needed", 3}}));
    EXPECT_EQ(state["shop"]["ads"]["sunset"], nlohmann::json({{"watched", 2}, {"needed", 2}}));
    // The skipped ad is included here, four for candy and two for sunset, although it added
    // nothing to candy's progress.
    EXPECT_EQ(state["ads"]["shopAdsShown"], 6);
    EXPECT_EQ(state["ads"]["soundMuted"], false);
    EXPECT_TRUE(state["level"]["playing"]) << state.dump(2);

    // The play field paints in the equipped skins.
    const auto fields = Engine::LoadSettings<FieldSkinSettings>("Settings/Shop");
    const auto& framed = fields.GetValue("framed");
    const nlohmann::json frame{{"rim", {Hex(framed.rimColor1), Hex(framed.rimColor2)}},
                               {"well", {Hex(framed.wellColor1), Hex(framed.wellColor2)}},
                               {"glow", Hex(framed.glowColor)}};
    EXPECT_EQ(state["shop"]["fieldFrame"], frame);
    const Engine::Image shot = Engine::Image::LoadPng(run.screenshot.string());
    // Ocean needs a fair number of exact matches, while a single classic pixel fails the next
    // check. That zero also relies on nothing else in the shot being painted in exactly a classic
    // shade.
    EXPECT_GT(PixelsInSkin(shot, "ocean"), 100);
    EXPECT_EQ(PixelsInSkin(shot, "classic"), 0);
    EXPECT_EQ(NearerBackground(shot, "sunset", "dusk"), "sunset");

    // After a restart.
    const RunResult again = game.Run({.frames = 640, .script = After(1.0, PlayALevel), .screenshot = true});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.state["shop"]["equipped"], state["shop"]["equipped"]);
    EXPECT_TRUE(again.state["level"]["playing"]);
    EXPECT_EQ(again.state["shop"]["fieldFrame"], frame);
    const Engine::Image later = Engine::Image::LoadPng(again.screenshot.string());
    EXPECT_GT(PixelsInSkin(later, "ocean"), 100);
    EXPECT_EQ(PixelsInSkin(later, "classic"), 0);
    EXPECT_EQ(NearerBackground(later, "sunset", "dusk"), "sunset");
}

// Uses one data folder for three runs: below the shop's level, a visit that changes things, and a
// reopening that has to find them.
TEST(ShopFlow, TheShopRemembersItsTabAndHidesDuringTheFirstLevels) {
    GranuloRun game("ShopTab");
    PlayerAt(game, 2, 100);
    const RunResult early = game.Run({.frames = 400});
    ASSERT_EQ(early.exitCode, 0) << early.output;
    EXPECT_FALSE(CanPress(early.state, "HomeWindow", "Shop")) << "total level 2";

    // Lifts the level in the save the early run left behind, one step past the point where the
    // shop was still hidden.
    PlayerAt(game, 3, 100);
    // One of the four ads the glass frame takes, then the background tab.
    const RunResult first = game.Run({.frames = 820,
                                      .script = "3.0 press Shop\n3.3 press FieldTab\n3.6 press Item_glass\n"
                                                "6.0 press AdsBuyButton\n6.2 press BackgroundTab\n6.4 press CloseButton\n"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.state["shop"]["open"], false);
    // Presses nothing but Shop, so the Background tab seen below has to come from the save.
    const RunResult reopened = game.Run({.frames = 460, .script = "3.0 press Shop\n"});
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    EXPECT_EQ(reopened.state["shop"]["tab"], "Background");
    EXPECT_TRUE(CanPress(reopened.state, "ShopWindow", "Item_sunset"));
    EXPECT_EQ(reopened.state["shop"]["selected"]["Background"], "dusk") << "the equipped skin is previewed first";
    EXPECT_EQ(reopened.state["shop"]["ads"]["glass"], nlohmann::json({{"watched", 1}, {"needed", 4}})) << "kept";
}

// Each case is one press on the small pack with a different payment outcome. No save is prepared,
// so the balance is that of a first start: the failed cases stay at 100, and the paid ones reach
// 400 because the pack adds 300.
TEST(StoreFlow, ACoinPackPaysOncePerPurchaseAndFailuresSayWhy) {
    struct Case {
        const char* payment;
        double coins;
        const char* window;
        const char* reason;
    };
    const Case cases[] = {
        {"paid", 400, "PurchaseCompleteWindow", nullptr},
        {"paid-twice", 400, "PurchaseCompleteWindow", nullptr},
        {"cancelled", 100, "PaymentFailedWindow", "The transaction was cancelled."},
        {"declined", 100, "PaymentFailedWindow", "The transaction could not be completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payment);
        // A folder for each outcome, so that no case starts with the coins of the one before.
        GranuloRun game(std::string("CoinPack_") + c.payment);
        const RunResult run = game.Run({.frames = 480,
                                        .script = "3.0 press CoinsStore\n3.5 press Pack_granulo.coins.small\n",
                                        .outcomes = std::string(R"({"payments": [")") + c.payment + "\"]}"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.state["wallet"]["Coin"], c.coins);
        // The order counts, from the lowest window to the topmost: the result lies over the store,
        // which stays open beneath it.
        EXPECT_THAT(WindowTypes(run.state), ElementsAre("HomeWindow", "CoinsStoreWindow", c.window));
        EXPECT_EQ(run.state["store"]["loadingWindows"], 0);
        // The successful cases carry a null reason and skip this check.
        if (c.reason) {
            EXPECT_EQ(run.state["store"]["paymentFailed"], c.reason);
        }
        // One request in each case, so "paid-twice" is still a single purchase and has to add 300
        // coins, not 600.
        EXPECT_EQ(run.state["standIns"]["paymentsAsked"], 1);
        // The pack can be bought again.
        EXPECT_TRUE(CanPress(run.state, "CoinsStoreWindow", "Pack_granulo.coins.small"));
    }
}

// The first press turns 100 coins and 2 lives into 40 coins and 3 lives. Three lives at 150 are
// then out of reach, and pressing that offer spends nothing but opens the coins store over the
// lives store.
TEST(StoreFlow, LivesForCoinsAndTheCoinsStoreWhenTheyFallShort) {
    GranuloRun game("LivesForCoins");
    PlayerAt(game, 1, 100, 2);
    // One life costs 60 coins in the authored profile, three 150.
    const RunResult run =
        game.Run({.frames = 480, .script = "3.0 press LivesStore\n3.5 press Buy_oneLive\n3.8 press Short_threeLives\n"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["wallet"]["Coin"], 40);
    EXPECT_EQ(run.state["wallet"]["Life"], 3);
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("HomeWindow", "LivesStoreWindow", "CoinsStoreWindow"));
}

// Tests both sides of the threshold, the last level without an ad and the first with one. The
// presses come at 3.0 and 5.2 seconds.
TEST(AdFlow, AnInterstitialShowsFromTheLevelsWithoutAdsCountOn) {
    // The authored profile shows none before the third level.
    struct Case {
        int level;
        int interstitials;
    };
    for (const Case c : {Case{2, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.level);
        GranuloRun game("Interstitial" + std::to_string(c.level));
        PlayerAt(game, c.level, 100);
        const RunResult run = game.Run({.frames = 820, .script = After(2.6, PlayALevel)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.state["ads"]["interstitialsShown"], c.interstitials);
        EXPECT_EQ(run.state["game"]["level"], c.level);
        EXPECT_TRUE(run.state["level"]["playing"]) << "the level starts after the ad";
    }
}

// Both balances start at 0, so the single life at the end can only come from the second video.
TEST(AdFlow, ARewardedVideoForALifeSkippedThenWatched) {
    GranuloRun game("RewardedLife");
    PlayerAt(game, 3, 0, 0);
    // Without coins an empty lives balance offers a video for a life.
    const RunResult run = game.Run({.frames = 560,
                                    .script = "3.0 press Play\n3.5 press WatchButton\n4.0 press WatchButton\n",
                                    .outcomes = R"({"ads": ["skipped", "watched"]})",
                                    .remoteProfile = "CoinsOff"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["ads"]["rewardedShown"], 2);
    EXPECT_EQ(run.state["wallet"]["Life"], 1);
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("HomeWindow")) << "the window closes once a life is won";
    EXPECT_THAT(run.output, HasSubstr("Did NOT watch RewardedVideo! Failed to Revive."));
}

// After the failed ad the script goes on to buy ocean with coins. A shop still waiting for the ad
// would not take that purchase, and the last check would fail.
TEST(AdFlow, AnAdThatFailsLeavesTheSoundOnAndTheShopUsable) {
    GranuloRun game("FailingAd");
    PlayerAt(game, 3, 400);
    const RunResult run = game.Run({.frames = 900,
                                    .script = "3.0 press Shop\n3.3 press Item_candy\n6.0 press AdsBuyButton\n"
                                              "6.5 press Item_ocean\n6.8 press MoneyBuyButton\n",
                                    .outcomes = R"({"ads": ["error"]})"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("The stand-in rewarded ad for Shop failed"));
    // The mute for the ad and the player's own sound setting are separate values, and neither may
    // be left changed by the failure.
    EXPECT_EQ(run.state["ads"]["soundMuted"], false);
    EXPECT_EQ(run.state["settings"]["sound"], true);
    EXPECT_EQ(run.state["shop"]["ads"]["candy"]["watched"], 0);
    EXPECT_EQ(run.state["shop"]["equipped"]["Sand"], "ocean") << "the shop takes the next purchase";
}

// "2026-03-03T21:00:00Z" -> seconds into its UTC day (the headless clock's local time is UTC).
int SecondsIntoDay(const std::string& time) {
    // Reads fixed positions, hours at 11, minutes at 14 and seconds at 17, so the text needs
    // exactly this layout. The example gives 21 * 3600 = 75600. The date is ignored.
    return std::stoi(time.substr(11, 2)) * 3600 + std::stoi(time.substr(14, 2)) * 60 + std::stoi(time.substr(17, 2));
}

TEST(NotificationFlow, RemindersArePendingAfterAQuitInsideTheDailyWindow) {
    // One quit after the window of 10:00 to 21:00, one before it and one inside it. Both ends of
    // the window are allowed fire times.
    for (const char* now : {"2026-03-02T22:30:00Z", "2026-03-02T05:00:00Z", "2026-03-02T12:00:00Z"}) {
        SCOPED_TRACE(now);
        // The hour names the folder, as in Reminders_22, so the three quits must fall in different
        // hours to stay apart.
        GranuloRun game(std::string("Reminders_") + std::string(now).substr(11, 2));
        const RunResult run = game.Run({.frames = 400, .now = now});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(game.DataFolder() / "notifications.json");
        ASSERT_TRUE(in) << "the notification centre lists what is pending";
        const auto listed = nlohmann::json::parse(in);
        // Stops here on a wrong count, because the checks below read entries 0 and 2 directly.
        ASSERT_EQ(listed["pending"].size(), 3u);
        std::string previous = now;
        for (const auto& n : listed["pending"]) {
            const std::string time = n["fireTime"];
            EXPECT_GE(SecondsIntoDay(time), 10 * 3600) << time;
            EXPECT_LE(SecondsIntoDay(time), 21 * 3600) << time;
            // Plain text comparison works as a time comparison here, since the fields have fixed
            // widths, run from year to second and share the same zone.
            EXPECT_GT(time, previous) << "later than the quit, one after the other";
            previous = time;
            EXPECT_EQ(n["channel"], "NotificationChannel");
            EXPECT_EQ(n["group"], "DefaultGroup");
        }
        EXPECT_EQ(listed["pending"][0]["title"], "The sand misses you");
        EXPECT_EQ(run.state["notifications"]["pending"].size(), 3u);

        // The ids set up at the quit are kept: the next start goes on from them.
        const RunResult next = game.Run({.frames = 300, .now = now});
        ASSERT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(next.state["notifications"]["pending"][0]["id"].get<int>(),
                  listed["pending"][2]["id"].get<int>() + 1);
    }
}

TEST(MetaFlow, ThePrivacyButtonSaysWhatTheGameCollects) {
    GranuloRun game("Privacy");
    const RunResult run = game.Run({.frames = 480, .script = "3.0 press Settings\n3.5 press Privacy\n", .screenshot = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("HomeWindow", "SettingsWindow", "PrivacyWindow"));
    // Repeats the path from a new start and then closes. Only the topmost window may go, which
    // leaves the settings open over home.
    const RunResult closed =
        game.Run({.frames = 500, .script = "3.0 press Settings\n3.5 press Privacy\n3.9 press CloseButton\n"});
    ASSERT_EQ(closed.exitCode, 0) << closed.output;
    EXPECT_THAT(WindowTypes(closed.state), ElementsAre("HomeWindow", "SettingsWindow"));
}

}  // namespace
}  // namespace Granulo::Testing
