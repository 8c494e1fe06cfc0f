/*
 * Collects the templates of the windows built in code into one vector, with a fixed set first and
 * the store windows after it.
 */
#include "game/modes/wiring/WindowTemplateLists.h"

#include "game/flow/windows/HomeWindow.h"
#include "game/flow/windows/LevelButtons.h"
#include "game/flow/windows/LevelResultWindows.h"
#include "game/flow/windows/WindowTemplates.h"
#include "game/meta/advertising/FakeAds.h"
#include "game/meta/buttons/ButtonTemplates.h"
#include "game/meta/buttons/PrivacyButton.h"
#include "game/meta/revive/ReviveWindow.h"
#include "game/meta/revive/ReviveWindowTemplate.h"
#include "game/meta/stores/StoreTemplates.h"
#include "game/meta/stores/StoreWindows.h"
#include "game/modes/prepare/GoalExplanationWindow.h"
#include "game/modes/shared/SettingsWindow.h"
#include "game/modes/shared/SettingsWindowTemplate.h"
#include "game/modes/tutorials/InstructionWindowGranulo.h"
#include "game/shop/window/ShopWindowTemplate.h"

namespace Veltro::Granulo {

std::vector<Orvane::Ui::WindowTemplate> GameWindowTemplates() {
    using Orvane::Ui::WindowTemplate;
    // The revive and shop templates come ready-made from their own functions; the other entries
    // pair a class with its path here. A new window class needs an entry of its own to be part of
    // the list.
    std::vector<WindowTemplate> templates{
        WindowTemplate::Of<HomeWindow>(HomeWindowPath),
        WindowTemplate::Of<GameWindow>(GameWindowPath),
        WindowTemplate::Of<LevelCompletingWindow>(LevelCompletingWindowPath),
        WindowTemplate::Of<LevelFailingWindow>(LevelFailingWindowPath),
        ReviveWindowTemplate(),
        WindowTemplate::Of<Modes::SettingsWindow>(Modes::SettingsWindowPath),
        WindowTemplate::Of<Modes::InstructionWindowGranulo>(Modes::InstructionWindowPath),
        WindowTemplate::Of<GoalExplanationWindow>(GoalExplanationWindowPath),
        WindowTemplate::Of<FakeAdWindow>(FakeAdWindowPath),
        ShopWindowTemplate(),
        WindowTemplate::Of<PrivacyWindow>(PrivacyWindowPath),
    };
    // The entries are moved out, so StoreWindowTemplates() has to return a fresh list each time; a
    // shared one would be left with moved-from entries.
    for (WindowTemplate& store : StoreWindowTemplates()) templates.push_back(std::move(store));
    return templates;
}

}  // namespace Veltro::Granulo
