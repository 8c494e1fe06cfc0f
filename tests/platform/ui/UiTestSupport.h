/*
 * Gives UI tests a clean engine state with a canvas to build on. The constructor sets the screen
 * size before it creates the app, scene and canvas, and the destructor drops the app before it
 * resets the global state.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace UiTest {

// A fresh App with one scene and a canvas on a screen of the given size.
class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 1242, int height = 2688) {
        Engine::Screen::Reset();
        Engine::Screen::SetSize(width, height);
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Ui");
        canvasObject = &Engine::Ui::CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Engine::Ui::Canvas>();
    }
    ~UiFixture() override {
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    // Without a parent the rect goes directly under the canvas.
    Engine::Ui::RectTransform& MakeRect(const char* name, Engine::Transform* parent = nullptr) {
        return Engine::Ui::CreateRect(name, parent ? parent : &canvasObject->transform());
    }

    // The app goes away in the fixture's destructor, after the members of a derived fixture, so
    // those may refer to scene objects. The two raw pointers below are not deleted here.
    std::unique_ptr<Engine::App> app;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Ui::Canvas* canvas = nullptr;
};

}  // namespace UiTest
