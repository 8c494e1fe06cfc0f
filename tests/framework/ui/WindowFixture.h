/*
 * Gives a window test a running App with one scene and one Local UiRoot, and tears it all down
 * again afterwards. A derived test registers templates by path, passes a list of them to
 * MakeCreator, creates windows through the creator and moves the clock with the advance helpers.
 * The engine keeps its screen, time and application state globally, so the destructor resets it to
 * stop one test from affecting the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SampleWindows.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/screen/Screen.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace WindowTest {

// An App with a scene holding a canvas and a Local UiRoot, a container and a creator.
class WindowFixture : public ::testing::Test {
protected:
    WindowFixture(int width = 1242, int height = 2688) {
        Engine::Screen::Reset();
        // The size is set before the app and the canvas exist, so they start out with it.
        Engine::Screen::SetSize(width, height);
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        // MakeRoot puts its canvas in the current scene, so the scene has to be created first.
        root = &MakeRoot(Orvane::Ui::UiRootType::Local);
    }
    ~WindowFixture() override {
        // The creator goes first, while the app and its scenes still exist. The global state is
        // reset after both are gone.
        creator.reset();
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    // A canvas with a UiRoot and its Windows and PopUps children in the current scene.
    Orvane::Ui::UiRoot& MakeRoot(Orvane::Ui::UiRootType type) {
        Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        auto& r = canvas.AddComponent<Orvane::Ui::UiRoot>();
        Engine::Ui::RectTransform& windows = Engine::Ui::CreateRect("Windows", &canvas.transform());
        windows.Stretch();
        Engine::Ui::RectTransform& popups = Engine::Ui::CreateRect("PopUps", &canvas.transform());
        popups.Stretch();
        r.WindowsParent = static_cast<Engine::Transform*>(&windows);
        r.PopUpsParent = static_cast<Engine::Transform*>(&popups);
        r.Type = type;
        return r;
    }

    template <class T>
    void Register(const std::string& path, bool scaleFader = false) {
        // The path and the flag are captured by value because the function runs later, when a
        // window is created. The path also becomes the object's name, which tests can use to tell
        // which template was instantiated.
        Engine::Templates::Register(path, [path, scaleFader](Engine::Transform* parent) -> Engine::GameObject& {
            return BuildBare<T>(parent, path.c_str(), scaleFader);
        });
    }

    void MakeCreator(std::vector<Orvane::Ui::WindowTemplate> templates) {
        // May be called again within a test: the new settings and creator replace the old ones,
        // and the new creator's list of windows starts empty. Initialize fills the lookup from
        // window class to template before the creator gets the settings.
        settings = std::make_shared<Orvane::Ui::WindowSettings>(std::move(templates));
        settings->Initialize();
        creator = std::make_unique<Orvane::Ui::WindowCreator>(container, settings);
    }

    // Runs frames until the clock has advanced by `seconds` (the simulated frame is 1/120 s).
    void Advance(double seconds) { AdvanceTo(Engine::Time::time() + seconds); }
    // Runs frames until the clock reads `time`.
    void AdvanceTo(double time) {
        while (Engine::Time::time() < time - 1e-6) app->Step();
    }

    std::unique_ptr<Engine::App> app;
    // Not owned: it points at a component in the app's scene and is invalid once the app is reset.
    Orvane::Ui::UiRoot* root = nullptr;
    Engine::Di::Container container{"Test"};
    std::shared_ptr<Orvane::Ui::WindowSettings> settings;
    std::unique_ptr<Orvane::Ui::WindowCreator> creator;
};

}  // namespace WindowTest
