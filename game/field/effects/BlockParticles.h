#pragma once
#include <array>
#include <memory>

#include "game/field/model/Field.h"
#include "game/field/physics/FieldTextureRectProvider.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/view/SandColoringProvider.h"
#include "platform/engine/Component.h"
#include "platform/particles/ParticleSystem.h"

namespace Engine::Ui {
class ParticleRenderer;
}

namespace Veltro::Granulo {

// The two emitters of one trail particle.
struct BlockParticleLook {
    Engine::ParticleSettings main;
    Engine::ParticleSettings colored;

    static BlockParticleLook DefaultTrail();
    static BlockParticleLook SwipeTrail();
};

// One trail: a main emitter and one in the block's colour, emitting where it is moved.
class BlockParticle final : public Engine::Component {
public:
    explicit BlockParticle(BlockParticleLook look) : look_(std::move(look)) {}

    void SetColor(Engine::Color color);
    void Restart();
    // Emits from this world position from now on.
    void MoveTo(Engine::Vector2 world);
    Engine::Ui::ParticleRenderer& mainParticle() const { return *main_; }
    Engine::Ui::ParticleRenderer& coloredParticle() const { return *colored_; }

protected:
    void Awake() override;

private:
    BlockParticleLook look_;
    Engine::Ui::ParticleRenderer* main_ = nullptr;
    Engine::Ui::ParticleRenderer* colored_ = nullptr;
};

// Particle trails on the falling block's particle cells, in its colour; a
// swipe drop switches to the swipe trail. Two arrays per kind alternate, so
// the last block's trail fades while the new one starts.
class BlockParticles final : public Engine::Component {
public:
    static constexpr int MaxParticlesAmount = 4;

    BlockParticles(std::shared_ptr<const FieldProvider> fieldProvider, const FieldUpdater& fieldUpdater,
                   const IFieldTextureRect& textureRect, const ISandColoringProvider& sandSkin,
                   BlockParticleLook defaultLook = BlockParticleLook::DefaultTrail(),
                   BlockParticleLook swipeLook = BlockParticleLook::SwipeTrail());

    // After the level's field is made.
    void OnLevelStarted();
    void OnLevelEnding();

    using Particles = std::array<BlockParticle*, MaxParticlesAmount>;
    const Particles& CurrentDefaultParticles() const { return defaults_[currentDefault_]; }
    const Particles& CurrentSwipeParticles() const { return swipes_[currentSwipe_]; }
    bool IsSwipingState() const { return isSwipingState_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { OnLevelEnding(); }

private:
    void OnNewBlock(Block& block);
    void ApplyColor(const Block& block);
    static void SetActive(const Particles& particles, bool active);
    static void Restart(const Particles& particles);

    std::shared_ptr<const FieldProvider> fieldProvider_;
    const FieldUpdater& fieldUpdater_;
    const IFieldTextureRect& textureRect_;
    const ISandColoringProvider& sandSkin_;
    BlockParticleLook defaultLook_, swipeLook_;
    std::array<Particles, 2> defaults_{};
    std::array<Particles, 2> swipes_{};
    std::size_t currentDefault_ = 0, currentSwipe_ = 0;
    Engine::EventSubscription spawned_;
    std::weak_ptr<Field> field_;
    std::weak_ptr<Block> targetBlock_;
    bool isSwipingState_ = false;
};

}  // namespace Veltro::Granulo
