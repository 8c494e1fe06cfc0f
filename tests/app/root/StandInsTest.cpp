/*
 * Checks how StandInOutcomes reads scripted ad and payment results from a JSON file and hands them
 * out one at a time. A second test feeds it malformed files and expects errors that point to the
 * file and the faulty member.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/root/StandIns.h"

namespace Veltro::Granulo {
namespace {

using Engine::Sdk::AdOutcome;
using Engine::Sdk::PurchaseOutcome;

// The unnamed stream closes at the end of its statement, so the text is on disk before the path is
// returned. Reusing a name overwrites the earlier file.
std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / ("granulo_outcomes_" + name + ".json");
    std::ofstream(path) << text;
    return path;
}

TEST(StandInOutcomes, AreTakenInOrderThenWatchedAndPaid) {
    auto outcomes = StandInOutcomes::Load(Write(
        "order", R"({"ads": ["skipped", "unavailable", "error"], "payments": ["declined", "cancelled", "paid-twice"]})"));
    EXPECT_EQ(outcomes.NextAd(), AdOutcome::Skipped);
    EXPECT_EQ(outcomes.NextAd(), AdOutcome::Unavailable);
    EXPECT_EQ(outcomes.NextAd(), AdOutcome::Error);
    // The three listed ads are used up, so the fourth falls back to Watched.
    EXPECT_EQ(outcomes.NextAd(), AdOutcome::Watched);
    EXPECT_EQ(outcomes.NextPayment(), PurchaseOutcome::Decline);
    EXPECT_EQ(outcomes.NextPayment(), PurchaseOutcome::Cancel);
    EXPECT_EQ(outcomes.NextPayment(), PurchaseOutcome::CompleteTwice);
    EXPECT_EQ(outcomes.NextPayment(), PurchaseOutcome::Complete);
    // Fallback results count too: three listed plus one makes 4.
    EXPECT_EQ(outcomes.AdsTaken(), 4);
    EXPECT_EQ(outcomes.PaymentsTaken(), 4);
}

TEST(StandInOutcomes, BadFilesNameTheFileAndTheMember) {
    // List positions in messages start at 0, so the second payment, "maybe", is reported as
    // payments[1].
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"not_json", "{", "expected a JSON object"},
        {"not_list", R"({"ads": "watched"})", "member \"ads\": expected a list"},
        {"bad_item", R"({"payments": ["paid", "maybe"]})", "member \"payments[1]\": expected one of paid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = Write(c.name, c.text);
        try {
            StandInOutcomes::Load(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Veltro::Granulo
