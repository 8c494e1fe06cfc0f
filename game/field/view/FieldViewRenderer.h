#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/field/view/FieldCellViewTriangulator.h"
#include "game/field/view/SandColoringProvider.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace Veltro::Granulo {

// Owns the field texture, its pixel buffer and its own painter. The buffer's
// rows count from the bottom, so the picture is drawn with v flipped
// (see BottomUpQuad). Painted rows reach the texture only when it is drawn,
// and only the rows painted since the last draw.
class FieldViewRenderer : public Engine::Object, private Engine::IPendingPixels {
public:
    static constexpr int DefaultThreadsAmount = 4;

    FieldViewRenderer(Engine::IRenderer& renderer, const ISandColoringProvider& skins, CellAnimationSettings animation,
                      int threadsAmount = DefaultThreadsAmount,
                      Engine::TextureFilter filter = Engine::TextureFilter::Nearest);
    ~FieldViewRenderer() override;

    // Takes the current skin, makes a new texture and zero-filled buffer for the
    // field and sets the painter up. Throws "Wrong ThreadsAmount" as the painter does.
    void Initialize(Field& field);
    // Stops painting the field: its cells are going back to the pool.
    void Release();

    // One painted frame; its rows wait for the next draw of the texture.
    void Triangulate(float deltaTime);
    // Uploads the rows painted since the last upload (the renderer does this before drawing).
    void UploadPending() override;
    bool HasPendingRows() const { return pending_; }

    const Engine::Texture* GetTexture() const { return texture_.get(); }
    std::span<const Engine::Color32> Pixels() const { return pixels_; }
    FieldCellViewTriangulator& Painter() { return painter_; }
    // Uploads made, and texture rows they carried in all.
    int UploadCount() const { return uploads_; }
    long long UploadedRows() const { return uploadedRows_; }

private:
    Engine::IRenderer& renderer_;
    const ISandColoringProvider& skins_;
    FieldCellViewTriangulator painter_;
    CellColoringSet coloringSet_;
    int threadsAmount_;
    Engine::TextureFilter filter_;
    std::vector<Engine::Color32> pixels_;
    std::unique_ptr<Engine::Texture> texture_;
    std::vector<std::uint8_t> pendingRows_;  // per field row
    bool pending_ = false;
    int uploads_ = 0;
    long long uploadedRows_ = 0;
};

}  // namespace Veltro::Granulo
