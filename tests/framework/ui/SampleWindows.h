#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/Window.h"
#include "framework/ui/WindowWithOptions.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace WindowTest {

class SampleWindow : public Orvane::Ui::Window {
public:
    int openedHooks = 0;
    int beforeClosingHooks = 0;
    // Its own life-cycle events, watched from the moment it wakes.
    std::vector<std::string> log;

protected:
    void Awake() override {
        Window::Awake();
        subs_.push_back(Opening.Subscribe([this] { log.push_back("Opening"); }));
        subs_.push_back(Opened.Subscribe([this] { log.push_back("Opened"); }));
        subs_.push_back(Closing.Subscribe([this] { log.push_back("Closing"); }));
        subs_.push_back(Closed.Subscribe([this] { log.push_back("Closed"); }));
    }
    void OnWindowOpened() override { ++openedHooks; }
    void BeforeClosing() override { ++beforeClosingHooks; }

private:
    std::vector<Engine::EventSubscription> subs_;
};

class OtherWindow : public Orvane::Ui::Window {};

class PopupWindow : public Orvane::Ui::Window {
public:
    bool IsPopup() const override { return true; }
};

struct SampleOptions : Orvane::Ui::IWindowOptions {
    std::string title = "Default";
};
struct OtherOptions : Orvane::Ui::IWindowOptions {};

class OptionsWindow : public Orvane::Ui::WindowWithOptions<SampleOptions> {
public:
    std::string prepared;

protected:
    void Prepare() override { prepared = Options->title; }
};

// A bare window object: a rect with the window component and, when asked, a scale fader.
template <class TWindow>
Engine::GameObject& BuildBare(Engine::Transform* parent, const char* name, bool scaleFader);

// The styled sample: a dimmed backdrop, a rounded card with a title, a text and two buttons,
// opened by a scale fader. Sprites may be null (plain quads).
Engine::GameObject& BuildSampleCard(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);

}  // namespace WindowTest
