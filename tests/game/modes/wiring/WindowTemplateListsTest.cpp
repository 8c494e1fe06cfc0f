/*
 * Loads the game's window template list into window settings and checks that it validates, how
 * many windows it holds and the paths of four of them.
 */
#include <gtest/gtest.h>

#include "game/flow/windows/LevelButtons.h"
#include "game/meta/advertising/FakeAds.h"
#include "game/meta/stores/StoreWindows.h"
#include "game/modes/wiring/WindowTemplateLists.h"
#include "game/shop/window/ShopViews.h"
#include "game/shop/window/ShopWindowTemplate.h"

namespace Veltro::Granulo {
namespace {

TEST(GameWindowTemplatesTest, ListsEveryWindowOnceUnderItsPath) {
    Orvane::Ui::WindowSettings settings(GameWindowTemplates());
    EXPECT_NO_THROW(settings.Validate());
    // The lookup by window type is read only after this call.
    settings.Initialize();
    // An exact count, so adding or removing a window means changing this number too.
    EXPECT_EQ(settings.Windows.size(), 19u);
    EXPECT_EQ(settings.Windows.at(typeid(GameWindow)).path, "Windows/GameWindow");
    EXPECT_EQ(settings.Windows.at(typeid(LivesStoreWindow)).path, "Windows/LivesStoreWindow");
    EXPECT_EQ(settings.Windows.at(typeid(FakeAdWindow)).path, FakeAdWindowPath);
    EXPECT_EQ(settings.Windows.at(typeid(ShopWindow)).path, ShopWindowPath);
}

}  // namespace
}  // namespace Veltro::Granulo
