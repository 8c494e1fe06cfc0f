#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "game/field/model/Field.h"
#include "game/field/update/FieldUpdater.h"
#include "game/flow/levels/Level.h"
#include "game/modes/tutorials/ControlTutor.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/jobs/Jobs.h"
#include "platform/ui/Canvas.h"
#include "tests/app/root/support/ComposedGame.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AllocationSites.h"

namespace Veltro::Granulo {
namespace {

using Modes::GameModeType;

// The whole composed game in a level past its start: the frames where only play happens
// (blocks fall, are steered, land and turn to sand, the HUD counts) allocate nothing, on
// the main thread and on the job workers.
class SteadyPlay : public Testing::ComposedGame {
protected:
    // Each round drags the block sideways (to a column of its own), taps to turn it and
    // swipes down to drop it.
    static constexpr int Round = 60;
    static constexpr std::array<float, 6> Drags{-130, 110, -60, 40, -10, 140};

    void Frame(std::int64_t frame) {
        const int at = static_cast<int>(frame % Round);
        const float x = 310 + Drags[static_cast<std::size_t>(frame / Round) % Drags.size()];
        switch (at) {
            case 0: input_.PushPointerDown({310, 600}); break;
            case 3: input_.PushPointerMove({(310 + x) / 2, 600}); break;
            case 6: input_.PushPointerMove({x, 600}); break;
            case 9: input_.PushPointerUp({x, 600}); break;
            case 18: input_.PushPointerDown({200, 700}); break;
            case 20: input_.PushPointerUp({200, 700}); break;
            case 30: input_.PushPointerDown({250, 500}); break;
            case 32: input_.PushPointerMove({250, 560}); break;
            case 34: input_.PushPointerMove({250, 660}); break;
            case 36: input_.PushPointerMove({250, 800}); break;
            case 38: input_.PushPointerUp({250, 800}); break;
            default: break;
        }
        app_->Step();
    }

    // The control lessons (a pointing hand and a text over the first blocks) still run.
    bool Lessons() {
        if (!tutor_) {
            for (Engine::Ui::Canvas* canvas : Engine::Ui::Canvas::Active())
                if (auto* tutor = canvas->gameObject().GetComponentInChildren<Modes::ControlTutor>(true)) tutor_ = tutor;
        }
        const Modes::ControlTutor* tutor = tutor_.Get();
        if (!tutor || !tutor->gameObject().activeInHierarchy()) return false;
        using Step = Modes::ControlTutor::Step;
        return tutor->CurrentStep() != Step::WaitingForWindow && tutor->CurrentStep() != Step::Done;
    }

    // Plays a warm-up, then counts the allocations of the frames after it, which must hold
    // landings and stay in the same level.
    void CountSteadyPlay(GameModeType mode) {
        auto fields = Mode(mode).Resolve<FieldProvider>();
        auto updater = Mode(mode).Resolve<FieldUpdater>();
        const Field* field = fields->Field.get();
        ASSERT_NE(field, nullptr);
        // Warm-up: the control lessons of the first blocks are over, and a whole round went
        // by without an allocation (sounds are made, and the sound players' buffers sized,
        // the first time each is needed). A fault that allocates per frame or per landing
        // never gets a quiet round, and the count below then fails.
        std::int64_t frame = 0;
        for (int round = 0;; ++round) {
            ASSERT_LT(round, 30) << "the control lessons never ended";
            ::Granulo::Testing::AllocationScope warming(&Engine::Jobs::IsWorkerThread);
            for (const std::int64_t end = frame + Round; frame < end; ++frame) Frame(frame);
            if (Lessons() || round < 5) continue;
            if (warming.OnThreadsCounted() == 0 || round >= 12) break;
        }
        ASSERT_TRUE(updater->IsUpdatingField()) << "the level ended during the warm-up";

        int landings = 0;
        const void* block = field->Block();
        std::size_t allocations = 0;
        // Where they come from, printed when the count fails.
        ::Granulo::Testing::AllocationSites sites;
        {
            ::Granulo::Testing::AllocationScope scope(&Engine::Jobs::IsWorkerThread);
            for (const std::int64_t end = frame + 6 * Round; frame < end; ++frame) {
                Frame(frame);
                if (field->Block() && field->Block() != block) {
                    if (block) ++landings;
                    block = field->Block();
                }
            }
            allocations = scope.OnThreadsCounted();
        }
        sites.Pause();
        ASSERT_EQ(fields->Field.get(), field) << "the level was replaced while counting";
        ASSERT_TRUE(updater->IsUpdatingField()) << "the level ended while counting";
        EXPECT_GE(landings, 3) << "the frames counted must hold landings";
        EXPECT_EQ(allocations, 0u);
        if (allocations != 0) sites.Report(stderr);
    }

    Engine::ObjectRef<Modes::ControlTutor> tutor_;
};

TEST_F(SteadyPlay, EndlessPlayWithLandingsAllocatesNothing) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return IsOpen("HomeWindow"); }, 6));
    ASSERT_TRUE(PressWhenShown("Endless")) << "home";
    ASSERT_TRUE(PressWhenShown("Play")) << "instructions";
    ASSERT_TRUE(RunUntil([&] { return Dump()["level"]["playing"] == true; }, 6)) << "countdown";
    CountSteadyPlay(GameModeType::Beta);
}

// The goal mode's HUD counts the moves and the goal (lines cleared) as blocks land.
TEST_F(SteadyPlay, GoalPlayWithLandingsAllocatesNothing) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return IsOpen("HomeWindow"); }, 6));
    // The second level: no instructions and no control lessons before play.
    auto levels = Mode(GameModeType::Alpha).Resolve<LevelBased::ILevelSwitcher>();
    levels->MoveTo(2);
    levels->ApplyPendingLevel();
    ASSERT_TRUE(PressWhenShown("Play")) << "home";
    ASSERT_TRUE(RunUntil([&] { return IsOpen("GoalExplanationWindow"); }, 3));
    ASSERT_TRUE(PressWhenShown("Play")) << "goal explanation";
    ASSERT_TRUE(RunUntil([&] { return Dump()["level"]["playing"] == true; }, 6)) << "countdown";
    CountSteadyPlay(GameModeType::Alpha);
}

}  // namespace
}  // namespace Veltro::Granulo
