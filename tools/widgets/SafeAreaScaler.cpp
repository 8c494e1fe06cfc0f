/*
 * Turns the screen's safe area from pixels into anchor fractions of the panel. Awake finds the
 * panel and calls Refresh, which compares the screen with the stored values and calls
 * ApplySafeArea only on a difference.
 */
#include "tools/widgets/SafeAreaScaler.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Veltro::Tools::Ui {

void SafeAreaScaler::Awake() {
    Panel = gameObject().GetTransform<Engine::Ui::RectTransform>();
    if (!Panel) {
        Engine::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject().name());
        Engine::Destroy(gameObject());
        // Refresh must not run here, since applying the area dereferences Panel.
        return;
    }
    Refresh();
}

void SafeAreaScaler::Refresh() {
    const Engine::Rect safe = Engine::Screen::safeArea();
    const Engine::Vector2Int size{Engine::Screen::width(), Engine::Screen::height()};
    const Engine::ScreenOrientation orientation = Engine::Screen::orientation();
    if (safe == LastSafeArea && size == LastScreenSize && orientation == LastOrientation) return;
    LastScreenSize = size;
    LastOrientation = orientation;
    ApplySafeArea(safe);
}

void SafeAreaScaler::ApplySafeArea(Engine::Rect r) {
    // Stored before the axes below are widened, so Refresh compares the raw area with the raw
    // area.
    LastSafeArea = r;
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    if (!ConformX) {
        r.x = 0;
        r.width = w;
    }
    if (!ConformY) {
        r.y = 0;
        r.height = h;
    }
    if (w > 0 && h > 0) {
        // On a 1000 x 2000 screen, an area with y = 100 and height 1800 gives vertical anchors
        // 0.05 and 0.95.
        const Engine::Vector2 min{r.x / w, r.y / h};
        const Engine::Vector2 max{(r.x + r.width) / w, (r.y + r.height) / h};
        // NaN compares false, so it leaves the anchors alone too.
        if (min.x >= 0 && max.x >= 0 && min.y >= 0 && max.y >= 0) Panel->SetAnchors(min, max);
    }
    if (Logging) {
        std::ostringstream text;
        text << "New safe area applied to " << gameObject().name() << ": x=" << r.x << ", y=" << r.y
             << ", w=" << r.width << ", h=" << r.height << " on full extents w=" << w << ", h=" << h;
        Engine::Log::Message(text.str());
    }
}

}  // namespace Veltro::Tools::Ui
