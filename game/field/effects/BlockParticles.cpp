/*
 * Moves particle trails along with the falling block. Awake builds two arrays of trail objects for
 * each kind; a spawn event flips to the other array, restarts it and colours it, and Update then
 * places its members on the block's particle cells frame by frame. The swiping state selects which
 * kind Update drives and is reset by the next block or the level's end. Field and block are held
 * weakly, so Update simply stops when either is gone.
 */
#include "game/field/effects/BlockParticles.h"

#include <utility>

#include "game/field/physics/FieldToWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace Veltro::Granulo {

BlockParticleLook BlockParticleLook::DefaultTrail() {
    BlockParticleLook look;
    Engine::ParticleSettings s;
    s.simulationSpace = Engine::SimulationSpace::World;
    s.maxParticles = 48;
    s.rateOverTime = 40.0f;
    s.startLifetime = {0.25f, 0.45f};
    s.startSpeed = {10.0f, 40.0f};
    s.startSize = {8.0f, 16.0f};
    s.shape = Engine::EmissionShape::Circle;
    s.radius = 10.0f;
    s.endSizeMultiplier = 0.2f;
    look.main = s;
    // Only the main emitter gets a fixed tint, translucent white; the colored one receives its
    // colour from SetColor.
    look.main.startColor = Engine::Color{1, 1, 1, 0.6f};
    look.colored = s;
    look.colored.startSize = {12.0f, 22.0f};
    return look;
}

BlockParticleLook BlockParticleLook::SwipeTrail() {
    BlockParticleLook look = DefaultTrail();
    // Overrides both emitters alike; whatever is not set here, such as sizes and the main tint,
    // stays as in the default trail. At 120 particles a second living at most 0.6 seconds, about
    // 72 are alive at once, which fits under the limit of 96.
    for (Engine::ParticleSettings* s : {&look.main, &look.colored}) {
        s->rateOverTime = 120.0f;
        s->maxParticles = 96;
        s->startLifetime = {0.3f, 0.6f};
        s->direction = {0.0f, 1.0f};
        s->spreadDegrees = 30.0f;
        s->shape = Engine::EmissionShape::Point;
        s->startSpeed = {60.0f, 160.0f};
    }
    look.main.blend = Engine::ParticleBlend::Additive;
    return look;
}

// Creates the two child emitters. SetColor, Restart and MoveTo use these pointers unchecked, so
// they may be called only after this has run.
void BlockParticle::Awake() {
    main_ = &Engine::Ui::CreateObject("Main", &transform()).AddComponent<Engine::Ui::ParticleRenderer>(look_.main);
    colored_ = &Engine::Ui::CreateObject("Colored", &transform()).AddComponent<Engine::Ui::ParticleRenderer>(look_.colored);
}

void BlockParticle::SetColor(Engine::Color color) { colored_->system().SetStartColor(color); }

void BlockParticle::Restart() {
    main_->system().Stop();
    main_->system().Play();
    colored_->system().Play();
}

void BlockParticle::MoveTo(Engine::Vector2 world) {
    // The emitters simulate in their own object's space.
    for (Engine::Ui::ParticleRenderer* r : {main_, colored_}) {
        // Converted separately for each emitter, because each sits on its own child object with
        // its own transform.
        const Engine::Vector3 local = r->transform().InverseTransformPoint({world.x, world.y, 0.0f});
        r->system().SetPosition({local.x, local.y});
    }
}

BlockParticles::BlockParticles(std::shared_ptr<const FieldProvider> fieldProvider, const FieldUpdater& fieldUpdater,
                               const IFieldTextureRect& textureRect, const ISandColoringProvider& sandSkin,
                               BlockParticleLook defaultLook, BlockParticleLook swipeLook)
    : fieldProvider_(std::move(fieldProvider)),
      fieldUpdater_(fieldUpdater),
      textureRect_(textureRect),
      sandSkin_(sandSkin),
      defaultLook_(std::move(defaultLook)),
      swipeLook_(std::move(swipeLook)) {}

void BlockParticles::Awake() {
    const auto make = [this](Particles& particles, const BlockParticleLook& look, const char* name) {
        // Iterates by reference to the pointers so that the member arrays themselves are filled.
        // Each object stays hidden until Update finds a cell for it.
        for (BlockParticle*& p : particles) {
            Engine::GameObject& object = Engine::Ui::CreateObject(name, &transform());
            p = &object.AddComponent<BlockParticle>(look);
            object.SetActive(false);
        }
    };
    make(defaults_[0], defaultLook_, "Default");
    make(defaults_[1], defaultLook_, "Default");
    make(swipes_[0], swipeLook_, "Swipe");
    make(swipes_[1], swipeLook_, "Swipe");
}

void BlockParticles::OnLevelStarted() {
    // Also resets the swiping state and hides old trails, so a start without a field leaves
    // nothing showing from the level before.
    OnLevelEnding();
    const std::shared_ptr<Field>& field = fieldProvider_->Field;
    if (!field) return;
    field_ = field;
    spawned_ = field->NewBlockSpawned.Subscribe([this](Block& block) { OnNewBlock(block); });
    // The subscription hears only later spawns, so a block already on the field is set up by hand.
    if (field->Block()) OnNewBlock(*field->Block());
}

void BlockParticles::OnLevelEnding() {
    spawned_.Reset();
    field_.reset();
    targetBlock_.reset();
    isSwipingState_ = false;
    for (const auto* kind : {&defaults_, &swipes_}) {
        for (const Particles& particles : *kind) {
            // The arrays start out null and Awake fills them whole, so the first entry tells
            // whether there is anything to hide. This keeps a call before Awake harmless.
            if (particles[0]) SetActive(particles, false);
        }
    }
}

void BlockParticles::SetActive(const Particles& particles, bool active) {
    for (BlockParticle* p : particles) p->gameObject().SetActive(active);
}

void BlockParticles::Restart(const Particles& particles) {
    for (BlockParticle* p : particles) p->Restart();
}

void BlockParticles::OnNewBlock(Block& block) {
    const auto field = field_.lock();
    if (!field) return;
    // Follows the block only when it is the field's current one, because the weak handle comes
    // from the field; for another block the target is empty and Update does nothing.
    targetBlock_ = field->BlockHandle().get() == &block ? field->BlockHandle() : nullptr;
    isSwipingState_ = false;
    // Switches between 0 and 1. It must precede the calls below, which act on the current arrays;
    // the previous block's arrays are left untouched so their particles can fade.
    currentDefault_ = 1 - currentDefault_;
    currentSwipe_ = 1 - currentSwipe_;
    // This array may still be showing from a swipe two blocks ago. The default one needs no such
    // call, as Update sets the visibility of each member.
    SetActive(CurrentSwipeParticles(), false);
    Restart(CurrentDefaultParticles());
    Restart(CurrentSwipeParticles());
    ApplyColor(block);
}

void BlockParticles::ApplyColor(const Block& block) {
    const auto& sets = sandSkin_.CurrentColoringSet().sets;
    // With five sets, ids 0 to 4 pass; -1 or 5 returns early and the trails keep the colour they
    // had.
    if (block.colorId < 0 || block.colorId >= static_cast<int>(sets.size())) return;
    const Engine::Color c = sets[static_cast<std::size_t>(block.colorId)].particleColor;
    for (BlockParticle* p : CurrentDefaultParticles()) p->SetColor(c);
    for (BlockParticle* p : CurrentSwipeParticles()) p->SetColor(c);
}

void BlockParticles::Update() {
    const auto block = targetBlock_.lock();
    const auto field = field_.lock();
    if (!block || !field) return;
    // Switches one way only: once a swipe is seen, the block keeps the swipe trail even if the
    // flag clears, until OnNewBlock resets the state.
    if (!isSwipingState_ && fieldUpdater_.IsBlockSwipe) {
        isSwipingState_ = true;
        SetActive(CurrentDefaultParticles(), false);
        SetActive(CurrentSwipeParticles(), true);
        Restart(CurrentSwipeParticles());
    }
    const Particles& particles = isSwipingState_ ? CurrentSwipeParticles() : CurrentDefaultParticles();
    // Built from the picture's rect each frame, so the trails follow when the picture moves.
    const FieldToWorld toWorld(*field, textureRect_.PictureRect());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        // CellsForParticles is indexed in step with the array, so it must offer MaxParticlesAmount
        // entries; a null entry hides that trail.
        const Cell* cell = block->CellsForParticles[i];
        particles[i]->gameObject().SetActive(cell != nullptr);
        if (!cell) continue;
        // Cell indices are relative to the block: a block at (10, 5) with a cell at (1, 0) gives
        // field position (11, 5).
        const Engine::Vector2Int at = block->Index + cell->index;
        particles[i]->MoveTo(toWorld.Position({static_cast<float>(at.x), static_cast<float>(at.y)}));
    }
}

}  // namespace Veltro::Granulo
