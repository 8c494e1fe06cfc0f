/*
 * Checks how the shop's preview anchor creates, injects, replaces and refuses models made from
 * templates. The fixture starts an app and a scene, registers one template with a model and one
 * without, and wakes an injected anchor. Tests then call Set and step the app before counting
 * children, as a replaced model may not leave the scene until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/core/Injection.h"
#include "game/shop/views/PreviewModels.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/tasks/TaskScheduler.h"

namespace Veltro::Granulo {
namespace {

// Tests compare the pointer and not the id, which proves that the container's own instance was
// handed over.
struct Skin {
    int id = 0;
};

// A part of a model that takes what the container holds.
class SkinPart final : public Engine::Component, public Orvane::Core::Injectable<SkinPart> {
public:
    void Construct(std::shared_ptr<Skin> skin) { this->skin = std::move(skin); }
    std::shared_ptr<Skin> skin;
};

constexpr const char* CubeTemplate = "Tests/Previews/Cube";
constexpr const char* EmptyTemplate = "Tests/Previews/Empty";

class PreviewModels : public ::testing::Test {
protected:
    PreviewModels() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        // The function builds a new tree under the given parent whenever the template is
        // instantiated, so two Set calls give two separate models.
        Engine::Templates::Register(CubeTemplate, [](Engine::Transform* parent) -> Engine::GameObject& {
            Engine::GameObject& root = Engine::GameObject::Create("Cube", parent);
            auto& model = root.AddComponent<PreviewModel>();
            Engine::GameObject& lock = Engine::GameObject::Create("Blocked", &root.transform());
            // The overlay starts hidden, so SetBlocked(true) has a visible effect to check.
            lock.SetActive(false);
            model.blocked = &lock;
            // Sits on a child, not on the root, so the test shows that injection reaches the whole
            // tree.
            Engine::GameObject::Create("Face", &root.transform()).AddComponent<SkinPart>();
            return root;
        });
        // Has no PreviewModel, which is the reason Set refuses it.
        Engine::Templates::Register(EmptyTemplate, [](Engine::Transform* parent) -> Engine::GameObject& {
            return Engine::GameObject::Create("Empty", parent);
        });
        container.Bind<Skin>().FromInstance(skin);
        BindPreviewModels(container);
        Engine::GameObject& object = Engine::GameObject::Create("Anchor");
        object.SetActive(false);  // injected before it wakes, as in a window
        anchor = &object.AddComponent<PreviewAnchor>();
        Orvane::Core::InjectTree(container, object);
        object.SetActive(true);
        app->Step();
    }
    ~PreviewModels() override {
        // The app goes first, while the global services it runs on still exist. The resets after
        // it keep scheduler, application and time state from leaking into the next test.
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    std::unique_ptr<Engine::App> app;
    Engine::Di::Container container{"Shop"};
    std::shared_ptr<Skin> skin = std::make_shared<Skin>(Skin{7});
    // Not owned here: the component belongs to its game object in the scene.
    PreviewAnchor* anchor = nullptr;
};

TEST_F(PreviewModels, TheAnchorPublishesItselfAndHoldsOneInjectedModelAtATime) {
    EXPECT_EQ(container.Resolve<Orvane::Utils::IProvider<PreviewAnchor>>()->Instance(), anchor);
    EXPECT_EQ(anchor->Model(), nullptr);

    PreviewModel& first = anchor->Set(CubeTemplate);
    EXPECT_EQ(anchor->Model(), &first);
    EXPECT_EQ(first.transform().parent(), &anchor->transform());
    const auto* part = first.gameObject().Find("Face")->GetComponent<SkinPart>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->skin, skin);

    PreviewModel& second = anchor->Set(CubeTemplate);
    // Without this step the replaced model could still be counted as a child, giving 2 instead of
    // 1.
    app->Step();
    EXPECT_EQ(anchor->Model(), &second);
    EXPECT_EQ(anchor->transform().childCount(), 1u) << "the first model is gone";
}

TEST_F(PreviewModels, BlockingShowsTheOverlayAndAModelWithoutOneIgnoresIt) {
    PreviewModel& model = anchor->Set(CubeTemplate);
    model.SetBlocked(true);
    EXPECT_TRUE(model.blocked->activeSelf());
    model.SetBlocked(false);
    EXPECT_FALSE(model.blocked->activeSelf());
    model.blocked = nullptr;
    model.SetBlocked(true);  // nothing to show
}

TEST_F(PreviewModels, ATemplateWithoutAModelIsRefusedAndLeavesNothingBehind) {
    anchor->Set(CubeTemplate);
    // A refused template does not bring back the previous model: the cube set just before is gone
    // as well, so the anchor ends with no children and a null model.
    EXPECT_THROW(anchor->Set(EmptyTemplate), std::invalid_argument);
    app->Step();
    EXPECT_EQ(anchor->transform().childCount(), 0u);
    EXPECT_EQ(anchor->Model(), nullptr);
}

}  // namespace
}  // namespace Veltro::Granulo
