/*
 * Keeps the last screen state seen, so that repeated Refresh calls leave the anchors alone while
 * nothing changes. Panel has to be set before Refresh.
 */
#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/screen/Screen.h"
#include "platform/ui/RectTransform.h"

namespace Veltro::Tools::Ui {

// Fits its rect to the screen's safe area when it wakes.
class SafeAreaScaler : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::RectTransform> Panel;
    Engine::Rect LastSafeArea{0, 0, 0, 0};
    // Zero matches no real screen size, so the first Refresh applies the area.
    Engine::Vector2Int LastScreenSize{0, 0};
    Engine::ScreenOrientation LastOrientation = Engine::ScreenOrientation::AutoRotation;
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;

    void Refresh();

protected:
    void Awake() override;

private:
    void ApplySafeArea(Engine::Rect safe);
};

}  // namespace Veltro::Tools::Ui
