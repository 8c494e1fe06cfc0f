/*
 * Shows a simple animated scene: a turning L-shaped block that falls over a dark background, with
 * a title near the top. The scene's factory creates the block and hands it to Impl, FallingBlock
 * moves it on each update, and Impl::Draw reads its position and rotation in the Render phase to
 * build the squares. The vertex and index lists are shared by Draw and Square and refilled for
 * each frame.
 */
#include "PlaceholderScene.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Text.h"
#include "platform/screen/Screen.h"

namespace Granulo {
namespace {

using namespace Engine;

// Falls down the screen in steps and turns, wrapping back to the top.
class FallingBlock : public Component {
protected:
    void Update() override {
        const float h = static_cast<float>(Screen::height());
        const float w = static_cast<float>(Screen::width());
        // Speed is a quarter of the screen height per second and the reset comes after three
        // quarters, so one fall takes about 3 seconds at any size. The block moves from 0.3 to
        // 1.05 of the height.
        fall_ += Time::deltaTime() * h * 0.25f;
        if (fall_ > h * 0.75f) fall_ = 0.0f;
        transform().SetLocalPosition({w * 0.5f, h * 0.3f + fall_, 0.0f});
        // Taken from the total time, not from fall_, so the turn of 90 degrees per second runs on
        // smoothly when the block jumps back up.
        transform().SetLocalRotation(static_cast<float>(Time::time()) * 90.0f);
    }

private:
    float fall_ = 0.0f;
};

}  // namespace

struct PlaceholderScene::Impl {
    IRenderer& renderer;
    FontLibrary fonts;
    TextMesh text;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    ObjectRef<GameObject> block;
    bool fontFailed = false;
    PlayerLoop::Handle render;

    Impl(PlayerLoop& loop, IRenderer& r) : renderer(r), fonts(r) {
        // One L needs 16 vertices and 24 indices, so the lists do not have to grow while drawing.
        vertices.reserve(64);
        indices.reserve(96);
        render = loop.Add(LoopPhase::Render, LoopOrder::Components, [this] { Draw(); });
    }

    // Appends a square turned about its own centre. At 0 degrees s is 0 and c equals half, which
    // gives the corners (-half, -half), (half, -half), (half, half) and (-half, half). The six
    // indices form two triangles sharing the diagonal from corner 0 to corner 2, offset by the
    // vertices already in the list.
    void Square(Vector2 centre, float half, float degrees, Color32 colour) {
        const float rad = degrees * Mathf::Deg2Rad;
        const float c = std::cos(rad) * half, s = std::sin(rad) * half;
        const int base = static_cast<int>(vertices.size());
        const Vector2 corners[] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        for (const Vector2& k : corners) vertices.push_back({centre + k, colour, {}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }

    void Draw() {
        const Vector2Int size = renderer.OutputSize();
        renderer.BeginFrame(Color(0.06f, 0.07f, 0.11f, 1.0f));
        vertices.clear();
        indices.clear();
        // Without a live block, such as before the scene is loaded, the frame still gets its
        // background and title.
        if (GameObject* b = block.Get()) {
            const Vector3 p = b->transform().position();
            const float cell = static_cast<float>(size.x) / 12.0f;
            const float r = b->transform().rotation();
            const float rad = r * Mathf::Deg2Rad;
            // An L of four squares around the block's centre.
            const Vector2 offsets[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}};
            for (const Vector2& o : offsets) {
                // Turns the offset by the same angle as the square itself, so the L moves as one
                // rigid shape. At 90 degrees the offset (0, 1) becomes (-1, 0) cells.
                const Vector2 d{(o.x * std::cos(rad) - o.y * std::sin(rad)) * cell,
                                (o.x * std::sin(rad) + o.y * std::cos(rad)) * cell};
                // A half side of 0.47 leaves a gap between neighbours: with cells of 100 the
                // squares are 94 wide and 6 apart.
                Square(Vector2{p.x, p.y} + d, cell * 0.47f, r, Color32(236, 180, 64));
            }
        }
        if (!indices.empty()) renderer.DrawGeometry(nullptr, vertices, indices);
        DrawTitle(size);
    }

    void DrawTitle(Vector2Int size) {
        if (fontFailed) return;
        try {
            Font& font = fonts.Get(std::max(12, size.y / 14), true);
            text.Clear();
            TextBlock where;
            where.position = {size.x * 0.5f, size.y * 0.12f};
            where.horizontal = HorizontalAlign::Center;
            TextLayout::Append(font, "Granulo", where, TextStyle{}, text);
            if (!text.indices.empty()) renderer.DrawGeometry(font.Atlas(), text.vertices, text.indices);
        } catch (const std::exception& e) {
            // Set once and kept, so a font that fails is logged a single time and not tried again
            // on later frames.
            fontFailed = true;
            Log::Error(std::string("Title font: ") + e.what());
        }
    }
};

PlaceholderScene::PlaceholderScene(PlayerLoop& loop, IRenderer& renderer)
    : impl_(std::make_unique<Impl>(loop, renderer)) {
    // The factory holds a plain pointer to Impl, which lives on the heap behind impl_, so its
    // address stays the same.
    SceneManager::Register(SceneName, [impl = impl_.get()](Scene&) {
        GameObject& block = GameObject::Create("Block");
        block.AddComponent<FallingBlock>();
        impl->block = &block;
    });
}

PlaceholderScene::~PlaceholderScene() = default;

}  // namespace Granulo
