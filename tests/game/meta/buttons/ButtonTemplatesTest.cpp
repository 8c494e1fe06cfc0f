#include <gtest/gtest.h>

#include "framework/core/Injection.h"
#include "game/meta/buttons/ButtonTemplates.h"
#include "game/meta/buttons/LivesCounterDisplay.h"
#include "game/meta/buttons/PrivacyButton.h"
#include "platform/ui/Image.h"
#include "tests/game/meta/stores/MetaWindowFixture.h"

namespace Veltro::Granulo::StoresTest {
namespace {

class ButtonTemplates : public MetaWindowFixture {
protected:
    template <class T>
    T& Injected(T& component) {
        Orvane::Core::InjectTree(container, component.gameObject());
        app->Step();
        return component;
    }
};

TEST_F(ButtonTemplates, HeartsCounterTintsItsHeartsAndCountsPastFive) {
    SetBalance("Life", 3);
    auto& hearts = Injected(BuildHeartsCounter(canvasTransform, sprites.get(), {0, 0}));
    ASSERT_EQ(hearts.animatorsList.size(), 5u);
    auto color = [&](std::size_t i) {
        auto* look = dynamic_cast<HeartLook*>(hearts.animatorsList[i].Get());
        return look->image->color();
    };
    const auto* first = dynamic_cast<HeartLook*>(hearts.animatorsList[0].Get());
    EXPECT_EQ(color(2), first->fullColor);
    EXPECT_EQ(color(3), first->lostColor);
    EXPECT_EQ(color(4), first->emptyColor);

    wallet->Add(Money("Life", 5), "Purchased: Life_5_fiveLives");
    app->Step();
    EXPECT_TRUE(hearts.sixOrMoreLives->activeSelf());
    EXPECT_FALSE(hearts.fiveOrLessLives->activeSelf());
    auto* count = hearts.sixOrMoreLives->GetComponentInChildren<Engine::Ui::Text>();
    EXPECT_EQ(count->text(), "8");
}

class CountingPrivacy final : public Engine::Sdk::IBrakkaPrivacy {
public:
    void ShowPrivacySettings() override { ++shown; }
    int shown = 0;
};

TEST_F(ButtonTemplates, PrivacyButtonTemplateOpensThePrivacyScreen) {
    auto privacy = std::make_shared<CountingPrivacy>();
    container.Bind<Engine::Sdk::IBrakkaPrivacy>().FromInstance(std::shared_ptr<Engine::Sdk::IBrakkaPrivacy>(privacy));
    auto& gdpr = Injected(BuildPrivacyButton(canvasTransform, sprites.get(), {0, 0}));
    Click(gdpr.GetComponent<Engine::Ui::Button>());
    EXPECT_EQ(privacy->shown, 1);
}

}  // namespace
}  // namespace Veltro::Granulo::StoresTest
