/*
 * Checks how a lives counter turns the wallet's "Life" balance into pictures. Up to five lives it
 * shows a row of hearts, each with one of three animator parameters on; from six it switches to a
 * second view. A test sets the balance, builds and injects a counter, then reads the hearts back
 * as a short string. Later wallet changes must reach a counter that is already showing.
 */
#include <gtest/gtest.h>

#include "framework/core/Injection.h"
#include "game/meta/stores/LivesCounterDisplay.h"
#include "game/meta/stores/StoreTemplates.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/meta/stores/MetaWindowFixture.h"

namespace Veltro::Granulo::StoresTest {
namespace {

class Hearts : public MetaWindowFixture {
protected:
    // Wires both views and the hearts before injection, so the counter has its references by the
    // time it is injected and stepped. The order of animatorsList is the order in which States
    // reads the hearts.
    LivesCouterDisplayController& Build(int hearts = 5) {
        auto& controller = Engine::Ui::CreateRect("Hearts", canvasTransform).gameObject().AddComponent<LivesCouterDisplayController>();
        controller.fiveOrLessLives = &Engine::Ui::CreateRect("FiveOrLess", &controller.transform()).gameObject();
        controller.sixOrMoreLives = &Engine::Ui::CreateRect("SixOrMore", &controller.transform()).gameObject();
        for (int i = 0; i < hearts; ++i) {
            auto& heart = Engine::Ui::CreateRect("Heart", &controller.fiveOrLessLives->transform())
                              .gameObject()
                              .AddComponent<HeartLook>();
            controller.animatorsList.push_back(&heart);
        }
        return Injected(controller);
    }
    template <class T>
    T& Injected(T& component) {
        // Injects the component's whole object tree, then runs one frame before the caller looks
        // at it.
        Orvane::Core::InjectTree(container, component.gameObject());
        app->Step();
        return component;
    }
    // 'F' full, 'L' just lost, 'E' empty, '?' not exactly one parameter on.
    static std::string States(const LivesCouterDisplayController& c) {
        std::string out;
        for (const auto& a : c.animatorsList) {
            const bool f = a->GetBool(c.fullBool), l = a->GetBool(c.loseBool), e = a->GetBool(c.emptyBool);
            // The three bools add up as integers, so a sum other than 1 means no parameter or
            // several are on. A heart with both full and lost set gives 2 and prints '?'.
            out += f + l + e != 1 ? '?' : f ? 'F' : l ? 'L' : 'E';
        }
        return out;
    }
};

TEST_F(Hearts, HeartsShowTheLivesBalance) {
    struct Case {
        int lives;
        const char* hearts;
    };
    // The first heart past the balance is the lost one: 2 lives give two full, one lost and two
    // empty. With 5 there is no heart left to mark as lost.
    for (Case c : {Case{0, "LEEEE"}, Case{2, "FFLEE"}, Case{4, "FFFFL"}, Case{5, "FFFFF"}}) {
        SCOPED_TRACE(c.lives);
        SetBalance("Life", c.lives);
        auto& hearts = Build();
        EXPECT_EQ(States(hearts), c.hearts);
        EXPECT_TRUE(hearts.fiveOrLessLives->activeSelf());
        EXPECT_FALSE(hearts.sixOrMoreLives->activeSelf());
        // Destruction is deferred, so two frames pass before the next case builds its own counter.
        Engine::Destroy(hearts.gameObject());
        Settle(2);
    }
}

TEST_F(Hearts, SixOrMoreLivesShowTheOtherView) {
    SetBalance("Life", 7);
    auto& hearts = Build();
    EXPECT_TRUE(hearts.sixOrMoreLives->activeSelf());
    EXPECT_FALSE(hearts.fiveOrLessLives->activeSelf());
}

TEST_F(Hearts, HeartsFollowLaterChangesOfTheBalance) {
    SetBalance("Life", 2);
    auto& hearts = Build();
    // No frame is stepped between the wallet change and the reading, so the counter has to react
    // within the call. The balance goes 2, 3, 1 and then 6, which crosses into the other view.
    wallet->Add(Money("Life", 1), "Life_RV");
    EXPECT_EQ(States(hearts), "FFFLE") << "a life bought while the counter shows";
    wallet->TrySpend(Money("Life", 2), "Start Level");
    EXPECT_EQ(States(hearts), "FLEEE");
    wallet->Add(Money("Life", 5), "Purchased: Life_5_fiveLives");
    EXPECT_TRUE(hearts.sixOrMoreLives->activeSelf());
    EXPECT_FALSE(hearts.fiveOrLessLives->activeSelf());
    wallet->Add(Money("Coin", 5), "LevelReward");
    EXPECT_TRUE(hearts.sixOrMoreLives->activeSelf()) << "other currencies change nothing";
}

TEST_F(Hearts, TheTemplateTintsItsHeartsAndCountsPastFive) {
    SetBalance("Life", 3);
    auto& hearts = Injected(BuildHeartsCounter(canvasTransform, sprites.get(), {0, 0}));
    // Stops the test here if the count is wrong, since the lines below index up to heart 4.
    ASSERT_EQ(hearts.animatorsList.size(), 5u);
    auto color = [&](std::size_t i) {
        auto* look = dynamic_cast<HeartLook*>(hearts.animatorsList[i].Get());
        return look->image->color();
    };
    const auto* first = dynamic_cast<HeartLook*>(hearts.animatorsList[0].Get());
    // With 3 lives, hearts 0 to 2 are full, heart 3 is lost and heart 4 is empty, so indexes 2, 3
    // and 4 cover the three tints.
    EXPECT_EQ(color(2), first->fullColor);
    EXPECT_EQ(color(3), first->lostColor);
    EXPECT_EQ(color(4), first->emptyColor);

    // 3 plus 5 makes 8, past what the hearts can show, so the number is read from the text in the
    // second view.
    wallet->Add(Money("Life", 5), "Purchased: Life_5_fiveLives");
    app->Step();
    EXPECT_TRUE(hearts.sixOrMoreLives->activeSelf());
    EXPECT_FALSE(hearts.fiveOrLessLives->activeSelf());
    auto* count = hearts.sixOrMoreLives->GetComponentInChildren<Engine::Ui::Text>();
    EXPECT_EQ(count->text(), "8");
}

}  // namespace
}  // namespace Veltro::Granulo::StoresTest
