#pragma once
#include <string>
#include <utility>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class Text;
}

namespace Orvane::DebugPanel {

// An entry of the debug panel: listed on the tab tabId, in ascending priority.
class DebugComponent : public Engine::Component {
public:
    const std::string& TabId() const { return tabId_; }
    void SetTabId(std::string tabId) { tabId_ = std::move(tabId); }
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    bool NeedToShow() const { return needToShow_; }
    void SetNeedToShow(bool show) { needToShow_ = show; }

private:
    std::string tabId_;
    int priority_ = 0;
    bool needToShow_ = true;
};

// The title line put above each entry.
class DebugComponentHeader : public Engine::Component {
public:
    void SetHeader(Engine::Ui::Text* header);
    void SetName(const std::string& text);
    std::string Name() const;

private:
    Engine::ObjectRef<Engine::Ui::Text> header_;
};

// An object name as a title: "(Clone)" removed, a space before every capital, ends trimmed.
std::string HeaderTextOf(std::string_view objectName);

}  // namespace Orvane::DebugPanel
