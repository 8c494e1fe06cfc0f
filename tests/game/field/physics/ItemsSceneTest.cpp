/*
 * Runs crates and sand together in a small scene and checks that each gives way to the other. The
 * fixture builds the picture, a field of dunes, the colliders, the field loop and an items
 * controller, all joined through two shared providers: one for the field, one for the items. On
 * each frame the app steps the loop, and the view is then updated by hand. The test lets four
 * crates fall and settle, compares their positions with the sand below, pours more grains over
 * them and counts that none is lost. At the end it draws the scene and compares it with a stored
 * picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/field/model/CellPool.h"
#include "game/field/physics/FieldCollidersUpdater.h"
#include "game/field/physics/ItemsController.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/view/FieldView.h"
#include "game/field/view/FieldViewRenderer.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiRenderer.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace Veltro::Granulo {
namespace {

using Engine::Vector2;

// A play field of dunes on a canvas, with its painter, surface colliders, field
// loop and an items controller that drops crates from above the field.
class ItemsSceneTest : public UiTest::UiFixture {
protected:
    static constexpr float Gravity = -2000.0f;  // world units (screen pixels) per second squared

    // Makes plain square crates whose collider matches the drawn size. The returned reference
    // belongs to the crate's game object, not to the factory.
    struct CrateFactory final : IItemFactory {
        explicit CrateFactory(ItemsSceneTest& t) : test(t) {}
        Item& CreateItem(Engine::Transform& parent, Engine::Vector3 position) override {
            // Sideways offsets from the spawn point, used in turn: the fifth crate would fall at
            // -150 again. Being fixed, they keep the final picture repeatable.
            static constexpr float Across[] = {-150.0f, 60.0f, 190.0f, -20.0f};
            auto& rect = Engine::Ui::CreateRect("Crate", &parent);
            rect.SetSizeDelta({test.crateSide, test.crateSide});
            rect.SetPosition({position.x + Across[made++ % 4], position.y, position.z});
            rect.gameObject().AddComponent<Engine::Ui::Image>().SetColor({0.93f, 0.62f, 0.22f, 1.0f});
            ItemLook look;
            look.sprites = {nullptr};
            look.colliderSize = look.checkColliderSize = {test.crateSide, test.crateSide};
            return rect.gameObject().AddComponent<Item>(test.physics, look);
        }
        ItemsSceneTest& test;
        int made = 0;
    };

    ItemsSceneTest() : UiFixture(621, 1344) {
        Engine::Ui::RectTransform& back = MakeRect("Back");
        back.Stretch();
        back.gameObject().AddComponent<Engine::Ui::Image>().SetColor({0.08f, 0.07f, 0.14f, 1});
        picture = &MakeRect("Field");
        picture->SetSizeDelta({960, 1680});
        picture->SetAnchoredPosition({0, -300});
        picture->gameObject().AddComponent<Engine::Ui::Image>().SetColor({0.16f, 0.15f, 0.26f, 1});
        auto& image = MakeRect("Sand", picture).gameObject().AddComponent<Engine::Ui::RawImage>();
        image.rectTransform().Stretch();
        // A negative height reads the texture from v = 1 down to 0, which turns the picture upside
        // down.
        image.SetUvRect({0, 1, 1, -1});
        pictureRect = std::make_unique<FieldTextureRectProvider>(*picture);

        provider->Field = std::make_shared<Field>(FieldParameters{}, pool);
        // The field is filled before the view is set up on it.
        Dunes(*provider->Field);
        view.Setup(*provider->Field, pictureRect->PictureRect(), 0.0f);
        image.SetTexture(painter.GetTexture());

        colliders = std::make_unique<FieldCollidersUpdater>(provider, *pictureRect, physics, FieldCollidersSettings{}, items);
        // The handle keeps the collider step attached to the loop and is reset in the destructor.
        collidersHandle = colliders->Attach(app->Loop());
        physics.AttachTo(app->Loop());
        updater.Prepare();

        auto& spawn = MakeRect("Spawn");
        spawn.SetAnchoredPosition({0, 1000});
        auto& controller = MakeRect("Items").gameObject().AddComponent<ItemsController>(
            std::make_shared<CrateFactory>(*this), &spawn, ItemsSettings{1, 4});
        // The colliders and the field loop were given this provider while it was still empty; from
        // here on they find the controller through it.
        items->Set(&controller);
        this->controller = &controller;
    }
    // The loop lives in the base fixture and outlasts the members here, so the collider step is
    // detached before the field and the updater go away.
    ~ItemsSceneTest() override {
        collidersHandle.Reset();
        provider->Field.reset();
    }

    // Four colours of sand in hills, a deep valley in the middle.
    static void Dunes(Field& field) {
        for (int x = 0; x < field.widthX; ++x) {
            // Runs from 0 at the left edge to 1 at the right, so the field must be more than one
            // column wide.
            const float t = static_cast<float>(x) / static_cast<float>(field.widthX - 1);
            // The waves add at most 22 rows either way, so the surface stays between rows 74 and
            // 118. A smaller row number is a higher hill.
            const int top = 96 + static_cast<int>(14.0f * std::sin(t * 7.0f) + 8.0f * std::cos(t * 17.0f));
            for (int y = top; y < field.heightY; ++y) {
                Cell& c = *field.CellsMatrix(y, x);
                c.isEmpty = false;
                // Colours change every 12 rows of depth and every 20 columns. At x = 45, 30 rows
                // below the surface, (2 + 2) % 4 = 0 gives colour 1.
                c.colorId = 1 + ((y - top) / 12 + x / 20) % 4;
                c.colorShiftIndex = static_cast<std::int16_t>((x * 7 + y * 3) % 3);
                // Direct writes skip the bookkeeping, so the view id is refreshed once colour and
                // shade are set, and the cell is marked for redrawing.
                c.UpdateColorViewId();
                c.MarkNeighborsAndSelf();
            }
        }
    }

    void Seconds(float s) {
        // Adding a half rounds to the nearest frame: 4.5 seconds make 540 frames.
        const int frames = static_cast<int>(s * 120.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            app->Step();
            // The view is not attached to the loop in this scene, so it gets its frame time here.
            view.Update(1.0f / 120.0f);
        }
    }

    // Row of the highest grain in columns [from, to], heightY when none.
    int HighestGrainRow(int from, int to) const {
        const Field& f = *provider->Field;
        int best = f.heightY;
        // Clamped because the edge of a crate may reach past the side of the field.
        for (int x = std::max(from, 0); x <= std::min(to, f.widthX - 1); ++x) {
            // The search stops at the best row so far, so later columns are read only above it,
            // and finding a grain ends the loop as well.
            for (int y = 0; y < best; ++y) {
                if (f.CellsMatrix(y, x)->IsGrain()) best = y;
            }
        }
        return best;
    }

    float crateSide = 100.0f;  // canvas units: about eight cells
    CellPool pool{16000};
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    std::shared_ptr<ItemsControllerProvider> items = std::make_shared<ItemsControllerProvider>();
    Engine::PhysicsWorld physics{{0.0f, Gravity}, 100.0f};
    DefaultSandColoringProvider skins{"Settings/Granulo"};
    // Order matters from here: the painter refers to the renderer and the skins, and the view to
    // the painter and the pause state, so each is declared after what it uses.
    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(621, 1344);
    FieldViewRenderer painter{*renderer, skins, LoadCellAnimationSettings("Settings/Granulo")};
    struct NoPause final : IPauseState {
        bool HasAnyLock() const override { return false; }
    } noPause;
    FieldView view{painter, noPause};
    std::shared_ptr<FieldUpdateSettings> updateSettings = std::make_shared<FieldUpdateSettings>();
    std::shared_ptr<PauseController> pause = std::make_shared<PauseController>();
    FieldUpdater updater{provider, updateSettings, app->GetWorld().Routines(), pause,
                         std::make_shared<FixedGravitySpeedCoefProvider>(), items};
    Engine::Ui::RectTransform* picture = nullptr;
    std::unique_ptr<FieldTextureRectProvider> pictureRect;
    std::unique_ptr<FieldCollidersUpdater> colliders;
    Engine::PlayerLoop::Handle collidersHandle;
    ItemsController* controller = nullptr;
};

TEST_F(ItemsSceneTest, CratesFallRestOnTheSandAndTheSandFlowsAroundThem) {
    std::vector<std::string> errors;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    // Crates appear at about 0, 1, 2 and 3 seconds. A fifth would be due at 4, so the count of 4
    // also shows the limit, and the last crate has over a second to settle.
    Seconds(4.5f);
    ASSERT_EQ(controller->ItemCount(), 4) << "one at once, then one a second";
    const Field& field = *provider->Field;
    const FieldToWorld toWorld(field, pictureRect->PictureRect());
    const float cell = toWorld.CellSize().x;
    // The crate's side is in canvas units, while bodies are measured in world units, hence the
    // scale.
    const float half = crateSide * 0.5f * picture->lossyScale().x;
    ASSERT_GT(cell, 1.0f);
    for (int i = 0; i < controller->ItemCount(); ++i) {
        SCOPED_TRACE(i);
        Item& item = *controller->ItemAt(i);
        const Vector2 at = item.collider2D().Position();
        const Vector2 v = item.collider2D().Velocity();
        EXPECT_LT(std::hypot(v.x, v.y), cell) << "at rest: less than a cell a second";
        EXPECT_NEAR(item.transform().position().x, at.x, 1e-3f) << "the picture follows the body";
        EXPECT_NEAR(item.transform().position().y, at.y, 1e-3f);
        // Resting on the highest grain under it, or on another crate.
        const int left = static_cast<int>((at.x - half - toWorld.Position({0, 0}).x) / cell);
        // Field columns under the crate's left and right edges, counted from the world x of column
        // 0.
        const int right = static_cast<int>((at.x + half - toWorld.Position({0, 0}).x) / cell);
        // The lower edge of the row above the highest grain is the surface of the sand. With no
        // grain in range the row is heightY - 1, whose lower edge is the floor of the field.
        const float ground = toWorld.Position({0, static_cast<float>(HighestGrainRow(left, right) - 1)}).y;
        const float bottom = at.y - half;
        bool onCrate = false;
        for (int j = 0; j < controller->ItemCount(); ++j) {
            const Vector2 other = controller->ItemAt(j)->collider2D().Position();
            // Another crate carries this one if the two overlap sideways and its top lies within a
            // cell of this one's bottom. Such a crate is left out of the sand check.
            onCrate = onCrate || (j != i && std::abs(other.x - at.x) < 2 * half && std::abs(other.y + half - bottom) < cell);
        }
        if (!onCrate) {
            EXPECT_NEAR(bottom, ground, 1.5f * cell) << "on the sand";
        }
        // The cells it covers hold it.
        int held = 0;
        for (const Cell* c : field.Cells()) held += c->doesContainItem && c->item == &item ? 1 : 0;
        // A side of about 8 cells covers some 64, so 40 leaves room for cells at the edges that
        // are not held.
        EXPECT_GT(held, 40) << "about 8 x 8 cells";
    }

    // Sand poured over the crates runs off them instead of through them.
    const int grainsBefore = [&] {
        // Counted before pouring, as the base for the check that no grain is lost.
        int n = 0;
        for (const Cell* c : field.Cells()) n += c->IsGrain() ? 1 : 0;
        return n;
    }();
    // One grain a column, a few rows above whatever is highest there.
    int poured = 0;
    for (int x = 0; x < field.widthX; ++x) {
        int top = 0;
        while (top < field.heightY && field.CellsMatrix(top, x)->isEmpty) ++top;
        // Skips columns filled nearly to the top. Otherwise the grain goes four rows up: with top
        // at 90 it starts in row 86 and has a short way to fall.
        if (top < 8) continue;
        Cell& c = *field.CellsMatrix(top - 4, x);
        c.isEmpty = false;
        c.colorId = 3;
        c.UpdateColorViewId();
        c.MarkNeighborsAndSelf();
        // Skipped columns are not counted, so the total expected later stays exact.
        ++poured;
    }
    Seconds(3.0f);
    int grains = 0, onCrates = 0;
    for (const Cell* c : field.Cells()) {
        grains += c->IsGrain() ? 1 : 0;
        // A cell must not hold a crate and a colour at once, which would mean the crate had moved
        // over a grain without pushing it out.
        EXPECT_FALSE(c->doesContainItem && c->colorId > 0) << "a crate took a grain's cell";
        onCrates += c->IsGrain() && c->downNeighbour->doesContainItem ? 1 : 0;
    }
    EXPECT_GT(onCrates, 3) << "grains rest on the crates";
    // Grains only move, so the total must be the old sand plus what was poured.
    EXPECT_EQ(grains, grainsBefore + poured) << "no grain vanished into a crate";
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The crates are still there, so the surface must still have its colliders.
    EXPECT_GT(colliders->UsedBoxes(), 0);

    Engine::FontLibrary fonts(*renderer);
    Engine::SpriteRegistry sprites;
    Engine::Ui::UiRenderer ui(*renderer, fonts, sprites);
    renderer->BeginFrame(Engine::Color::black());
    // Draws the canvas into the headless frame, which is then read back. Up to 1 percent of the
    // 621 by 1344 pixels, about 8,346, may differ by more than 12 before the comparison fails.
    ui.Draw();
    ::Granulo::Testing::ExpectMatchesReference(
        renderer->ReadPixels(), std::string(GRANULO_SOURCE_DIR) + "/tests/game/field/physics/reference/crates_on_sand.png",
        ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.01));
}

}  // namespace
}  // namespace Veltro::Granulo
