#pragma once
#include <memory>
#include <span>
#include <vector>

#include "game/field/view/NextBlockCellViewTriangulator.h"
#include "game/field/view/SandColoringProvider.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "tools/animation/Punchable.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// The block a preview shows (the spawner's next or switch block) and the
// event raised when it changes.
class IPreviewBlockSource {
public:
    virtual ~IPreviewBlockSource() = default;
    virtual const Block* PreviewBlock() const = 0;
    virtual Tools::Event<>& NewNextBlock() = 0;
};

// A preview picture of nextFigureWidthX x nextFigureHeightY cells that
// repaints on every new block and punches; PainterType paints the block.
template <class PainterType>
class BlockPreviewRenderer : public Engine::Object {
public:
    BlockPreviewRenderer(Engine::IRenderer& renderer, const FieldSettings& fieldSettings,
                         const ISandColoringProvider& skins, IPreviewBlockSource& source,
                         Tools::Animation::IPunch* punchable = nullptr,
                         Engine::TextureFilter filter = Engine::TextureFilter::Nearest);

    // Makes the texture and buffer, paints once and follows the source.
    void Start();
    // Clears the buffer, paints the source's block, punches and uploads.
    void Rerender();

    const Engine::Texture* GetTexture() const { return texture_.get(); }
    std::span<const Engine::Color32> Pixels() const { return pixels_; }
    const PainterType& Painter() const { return painter_; }

private:
    Engine::IRenderer& renderer_;
    FieldSettings fieldSettings_;
    const ISandColoringProvider& skins_;
    IPreviewBlockSource& source_;
    Tools::Animation::IPunch* punchable_;
    Engine::TextureFilter filter_;
    PainterType painter_;
    std::vector<Engine::Color32> pixels_;
    std::unique_ptr<Engine::Texture> texture_;
    Engine::EventSubscription subscription_;
};

// The next block of the falling-block modes and of the shaped field (the one dragged there).
class NextBlockViewRenderer final : public BlockPreviewRenderer<NextBlockCellViewTriangulator> {
public:
    using BlockPreviewRenderer::BlockPreviewRenderer;
};

// The shaped field's switch block.
class SwitchBlockViewRendererGamma final : public BlockPreviewRenderer<SwitchBlockCellViewTriangulatorGamma> {
public:
    using BlockPreviewRenderer::BlockPreviewRenderer;
};

}  // namespace Veltro::Granulo
