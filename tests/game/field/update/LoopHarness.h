/*
 * Gives field tests a world they can advance by hand: a clock, a player loop, a routine runner and
 * a field drawn from text. A test draws the field, may put a block on it, and then moves time with
 * ticks or bare frames, which run the routines registered on the loop. The clock and the random
 * generator are global, so the constructor sets both to a known state and the destructor resets
 * the clock.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/field/model/Block.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Routine.h"

namespace Veltro::Granulo::Testing {

// A hand-driven clock and player loop with a small field drawn as rows:
// '.' empty, '#' wall, '1'..'9' grains.
class LoopHarness {
public:
    static constexpr float Step = 1.0f / 64.0f;

    LoopHarness() {
        Engine::Time::Reset();
        Engine::Time::SetFixedDeltaTime(Step);
        Engine::Random::InitState(7);
        outside.MakeSharedEmpty();
    }
    ~LoopHarness() {
        // The provider is shared and may outlive the harness, so the field is dropped here while
        // the pool its cells came from still exists.
        provider->Field.reset();
        Engine::Time::Reset();
    }

    // Needs at least one row, and each row as long as the first. A second call replaces the field,
    // so references, blocks and subscriptions belonging to the earlier one do not carry over.
    void Draw(const std::vector<std::string>& rows) {
        FieldParameters p;
        p.heightY = static_cast<int>(rows.size());
        p.widthX = static_cast<int>(rows.front().size());
        p.loseYHeightIndex = 1;
        provider->Field = std::make_shared<Field>(p, pool);
        Field& f = *provider->Field;
        for (int y = 0; y < f.heightY; ++y) {
            for (int x = 0; x < f.widthX; ++x) {
                Cell& c = *f.CellsMatrix(y, x);
                const char ch = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                c.isWall = ch == '#';
                c.isEmpty = ch == '.';
                c.colorId = ch == '#' ? Cell::WallColorId : (ch >= '1' && ch <= '9' ? ch - '0' : Cell::EmptyColorId);
                c.UpdateColorViewId();
            }
        }
    }

    Field& field() const { return *provider->Field; }

    std::shared_ptr<Block> PutBlock(BlockFormType form, Engine::Vector2Int index, int colorId = 2) {
        auto block = std::make_shared<Block>(form, 1, colorId, pool, outside);
        // The position is set before the field takes the block, so the field never sees it at a
        // default place.
        block->Index = index;
        field().SetNewBlock(block);
        return block;
    }

    // One frame holding one fixed step.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Engine::Time::BeginFrame(Step, 0.0);
            Engine::Time::BeginFixedStep();
            loop.Run(Engine::LoopPhase::FixedUpdate);
            Engine::Time::EndFixedStep();
            loop.Run(Engine::LoopPhase::Update);
        }
    }
    // One frame without a fixed step.
    void Frame() {
        Engine::Time::BeginFrame(Step, 0.0);
        loop.Run(Engine::LoopPhase::Update);
    }

    // Row of the topmost grain of a column, -1 when none.
    int GrainRow(int x) const {
        for (int y = 0; y < field().heightY; ++y) {
            if (field().CellsMatrix(y, x)->IsGrain()) return y;
        }
        return -1;
    }

    // Members are destroyed from the last to the first, so the pool outlives what is declared
    // below it. The runner is built from the loop and must stay after it.
    CellPool pool{4096};
    Cell outside;
    Engine::PlayerLoop loop;
    Engine::RoutineRunner routines{loop};
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
};

}  // namespace Veltro::Granulo::Testing
