#pragma once
#include <string_view>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Orvane::Ui {

enum class UiRootType { Global = 0, Local = 1 };

std::string_view ToString(UiRootType type);

// Marks a scene's UI root: where windows and pop-ups are placed.
class UiRoot : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Transform> WindowsParent;
    Engine::ObjectRef<Engine::Transform> PopUpsParent;
    UiRootType Type = UiRootType::Local;
};

}  // namespace Orvane::Ui
