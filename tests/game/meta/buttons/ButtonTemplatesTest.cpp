/*
 * Builds the privacy button from its template, injects it and checks that one click reaches the
 * bound privacy service exactly once.
 */
#include <gtest/gtest.h>

#include "framework/core/Injection.h"
#include "game/meta/buttons/ButtonTemplates.h"
#include "game/meta/buttons/PrivacyButton.h"
#include "platform/ui/Image.h"
#include "tests/game/meta/stores/MetaWindowFixture.h"

namespace Veltro::Granulo::StoresTest {
namespace {

class ButtonTemplates : public MetaWindowFixture {
protected:
    template <class T>
    T& Injected(T& component) {
        // Injection covers the whole object tree, and it comes before the frame step so that
        // start-up code run in that frame already has its dependencies.
        Orvane::Core::InjectTree(container, component.gameObject());
        app->Step();
        return component;
    }
};

class CountingPrivacy final : public Engine::Sdk::IBrakkaPrivacy {
public:
    void ShowPrivacySettings() override { ++shown; }
    int shown = 0;
};

TEST_F(ButtonTemplates, PrivacyButtonTemplateOpensThePrivacyScreen) {
    auto privacy = std::make_shared<CountingPrivacy>();
    // Bound before the button is injected, because injection is when the container is asked for
    // the service.
    container.Bind<Engine::Sdk::IBrakkaPrivacy>().FromInstance(std::shared_ptr<Engine::Sdk::IBrakkaPrivacy>(privacy));
    auto& gdpr = Injected(BuildPrivacyButton(canvasTransform, sprites.get(), {0, 0}));
    Click(gdpr.GetComponent<Engine::Ui::Button>());
    EXPECT_EQ(privacy->shown, 1);
}

}  // namespace
}  // namespace Veltro::Granulo::StoresTest
