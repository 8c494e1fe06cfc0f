/*
 * Runs falling items, their blasts and the mapping from field to world coordinates inside a
 * headless UI app. The fixture builds a three-sprite look and a factory; a test makes either a
 * controller that spawns through that factory or a single item by hand, then advances the app
 * frame by frame and reads the state back. Nothing happens between frames, so spawning,
 * destruction and timed feedback are checked after a step. The last test needs no items: it
 * compares two independent ways of placing a cell in the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/field/model/CellPool.h"
#include "game/field/physics/FieldTextureRectProvider.h"
#include "game/field/physics/FieldToWorld.h"
#include "game/field/physics/ItemsController.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/Log.h"
#include "platform/engine/Templates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "platform/engine/Scene.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Veltro::Granulo {
namespace {

using Engine::Vector2;

class ItemsTest : public UiTest::UiFixture {
protected:
    struct Factory : IItemFactory {
        // Points back to the fixture, so each created item shares its physics world and sees the
        // look as the test has set it by then.
        ItemsTest* test;
        explicit Factory(ItemsTest* t) : test(t) {}
        Item& CreateItem(Engine::Transform& parent, Engine::Vector3 position) override {
            auto& object = Engine::GameObject::Create("Item", &parent);
            object.transform().SetPosition(position);
            // The image is added first because the item takes its address.
            auto& image = object.AddComponent<Engine::Ui::Image>();
            return object.AddComponent<Item>(test->world, test->look, &image);
        }
    };

    ItemsTest() {
        for (const char* name : {"a", "b", "c"}) {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->name = name;
            sprites.push_back(sprite);
        }
        // One sprite for each blast is the matching setup: three sprites, three blasts.
        look.blastsToDestroy = 3;
        look.sprites = {sprites.begin(), sprites.end()};
    }
    // Counts 120 frames to a second. The cast truncates, so 0.5 is added to round to the nearest
    // frame: 0.2 s gives 24 frames even if the product falls slightly short.
    void Seconds(float s) { app->RunFrames(static_cast<int>(s * 120.0f + 0.5f)); }
    // The spawn point sits at (100, 200, 0), away from the origin, so a test can tell that an item
    // really took its position.
    ItemsController& Controller(ItemsSettings settings) {
        auto& spawn = Engine::GameObject::Create("Spawn");
        spawn.transform().SetPosition({100, 200, 0});
        auto& object = Engine::GameObject::Create("Items");
        return object.AddComponent<ItemsController>(std::make_shared<Factory>(this), &spawn.transform(), settings);
    }

    Engine::PhysicsWorld world;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    ItemLook look;
};

TEST_F(ItemsTest, SpawnsEveryIntervalUpToTheCap) {
    // An interval of one second and a cap of two items.
    ItemsController& items = Controller({1, 2});
    app->Step();
    ASSERT_EQ(items.ItemCount(), 1) << "the first item at once";
    EXPECT_EQ(items.ItemAt(0)->transform().position(), Engine::Vector3(100, 200, 0));
    Seconds(1.0f);
    EXPECT_EQ(items.ItemCount(), 2);
    Seconds(2.0f);
    EXPECT_EQ(items.ItemCount(), 2) << "capped";
    Item& first = *items.ItemAt(0);
    // The same item three times counts as three blasts, which is exactly blastsToDestroy, so one
    // call finishes it off. Fewer entries would leave it in the count.
    Item* list[] = {&first, &first, &first};
    items.DestroyItems(list);
    EXPECT_EQ(items.ItemCount(), 1);
    // The cap applies to items present, not to items ever spawned, so one more interval fills the
    // freed place.
    Seconds(1.0f);
    EXPECT_EQ(items.LivingItems(), 2) << "a blasted item frees its place";
}

TEST_F(ItemsTest, BlastShowsEachSpriteThenDestroysWithFeedback) {
    Engine::Templates::Register("Feedback", [](Engine::Transform* parent) -> Engine::GameObject& {
        return Engine::GameObject::Create("Feedback", parent);
    });
    // Set before the item is built, since the look is handed over at construction.
    look.feedbackTemplate = "Feedback";
    auto& object = Engine::GameObject::Create("Item");
    object.transform().SetPosition({40, 60, 0});
    auto& image = object.AddComponent<Engine::Ui::Image>();
    Item& item = object.AddComponent<Item>(world, look, &image);
    // Watches the item without keeping it alive; it tests false once the object is destroyed,
    // where a plain pointer would dangle.
    Engine::ObjectRef<Item> ref(&item);
    app->Step();
    EXPECT_EQ(image.sprite(), sprites[0]);
    // The item is centred on (40, 60), so the second point, 60 units to the right, lies outside
    // its picture.
    EXPECT_TRUE(item.Covers({40, 60}));
    EXPECT_FALSE(item.Covers({100, 60}));
    // Blast returns true only when it uses up the last blast. Until then it moves on to the next
    // sprite: a after setup, b after one blast, c after two.
    EXPECT_FALSE(item.Blast());
    EXPECT_EQ(image.sprite(), sprites[1]);
    EXPECT_FALSE(item.Blast());
    EXPECT_EQ(image.sprite(), sprites[2]);
    EXPECT_TRUE(item.Blast());
    EXPECT_FALSE(item.Covers({40, 60})) << "a blasted item covers nothing";
    // The blasted item stops covering points at once, but its object is only checked for
    // destruction after a frame has run.
    app->Step();
    EXPECT_FALSE(ref);
    auto* scene = Engine::SceneManager::GetActiveScene();
    ASSERT_NE(scene, nullptr);
    Engine::GameObject* feedback = nullptr;
    // The feedback is looked for among the scene's roots because it must outlive the item, so it
    // can't be the item's child.
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        if (scene->GetRoot(i).name() == "Feedback") feedback = &scene->GetRoot(i);
    }
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->transform().position(), Engine::Vector3(40, 60, 0));
    Engine::ObjectRef<Engine::GameObject> shown(feedback);
    // 228 frames here and 24 more below bracket the two-second lifetime, which is 240 frames,
    // without depending on the exact frame.
    Seconds(1.9f);
    EXPECT_TRUE(shown);
    Seconds(0.2f);
    EXPECT_FALSE(shown) << "gone 2 s later";
}

TEST_F(ItemsTest, SpriteCountMismatchIsLoggedAndTheItemStillWorks) {
    // Leaves two sprites for three blasts.
    look.sprites.pop_back();
    std::vector<std::string> errors;
    // The returned handle is kept in a local so that listening lasts for the whole test.
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    auto& object = Engine::GameObject::Create("Item");
    // No image is passed either, so blasts must also count without a picture to change.
    Item& item = object.AddComponent<Item>(world, look);
    app->Step();
    EXPECT_EQ(errors, std::vector<std::string>{"Error in sprite setup"});
    EXPECT_FALSE(item.Blast());
    EXPECT_FALSE(item.Blast());
    EXPECT_TRUE(item.Blast());
}

// The picture's rect gives the same cell positions to colliders and painter,
// whatever scales sit above it.
TEST_F(ItemsTest, FieldPositionsAgreeWithPaintedCellsAtEveryScale) {
    CellPool pool(64);
    FieldParameters p;
    p.widthX = 4;
    p.heightY = 6;
    Field field(p, pool);
    Engine::Ui::RectTransform& holder = MakeRect("Holder");
    Engine::Ui::RectTransform& picture = MakeRect("Picture", &holder);
    picture.SetSizeDelta({400, 600});
    FieldTextureRectProvider provider(picture);
    for (float scale : {1.0f, 0.5f, 1.7f}) {
        // Uneven scales on both parent and picture make the width and height factors differ, so
        // swapping or dropping one of them shows up.
        holder.SetLocalScale({scale, scale * 1.1f, 1});
        picture.SetLocalScale({1.3f, 0.9f, 1});
        const FieldPictureRect rect = provider.PictureRect();
        const FieldToWorld toWorld(field, rect);
        const auto corners = picture.GetWorldCorners();
        // Field y grows downwards and cell row y spans y - 1 to y. With six rows the top edge is
        // therefore -1 and the bottom edge 5, while x runs from 0 to 4.
        const Vector2 bottomLeft = toWorld.Position({0, 5}), topRight = toWorld.Position({4, -1});
        EXPECT_NEAR(bottomLeft.x, corners[0].x, 1e-3f);
        EXPECT_NEAR(bottomLeft.y, corners[0].y, 1e-3f);
        EXPECT_NEAR(topRight.x, corners[2].x, 1e-3f);
        EXPECT_NEAR(topRight.y, corners[2].y, 1e-3f);
        for (int y = 0; y < p.heightY; ++y) {
            for (int x = 0; x < p.widthX; ++x) {
                const Vector2 painted = FieldView::CellWorldPosition(field, x, y, rect);
                // The middle of cell (x, y) is half a unit right and half a unit up: cell (0, 0)
                // has its centre at (0.5, -0.5).
                const Vector2 centre = toWorld.Position({x + 0.5f, y - 0.5f});
                EXPECT_NEAR(painted.x, centre.x, 1e-3f);
                EXPECT_NEAR(painted.y, centre.y, 1e-3f);
            }
        }
    }
}

}  // namespace
}  // namespace Veltro::Granulo
