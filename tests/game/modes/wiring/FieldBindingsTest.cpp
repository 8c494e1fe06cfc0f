/*
 * Checks two parts of the field wiring: the painter that colours a block through a triangulator,
 * and the binding that supplies a routine runner. The painter test colours two identical blocks by
 * different routes and compares them cell by cell. The runner tests replace the static current
 * player loop, which their fixture restores afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/field/model/Block.h"
#include "game/field/model/CellPool.h"
#include "game/modes/wiring/FieldAdapters.h"
#include "game/modes/wiring/FieldBindings.h"
#include "platform/core/PlayerLoop.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"
#include "tests/game/field/view/PaintFixture.h"

namespace Veltro::Granulo {
namespace {

using Engine::Di::Container;

struct FixedSkin final : ISandColoringProvider {
    CellColoringSet set = PaintTesting::TestColoringSet();
    const CellColoringSet& CurrentColoringSet() const override { return set; }
};

TEST(TriangulatorBlockCellPainterTest, PaintsBlocksLikeTheTriangulatorInTheEquippedSkin) {
    auto triangulator = std::make_shared<FieldCellViewTriangulator>(PaintTesting::TestAnimation());
    auto skin = std::make_shared<FixedSkin>();
    // The painter takes the skin equipped when it paints, whatever the triangulator held.
    const CellColoringSet other;
    triangulator->SetCellColoringSet(other);
    CellPool pool{256};
    Cell outside;
    outside.MakeSharedEmpty();
    // Both blocks get the same form, arguments and marking, so a difference in colour can only
    // come from the way they are painted.
    Block painted(BlockFormType::T, 4, 1, pool, outside);
    Block expected(BlockFormType::T, 4, 1, pool, outside);
    for (Block* b : {&painted, &expected})
        for (Cell* c : b->Cells)
            if (!c->isEmpty) c->MarkNeighborsAndSelf();

    TriangulatorBlockCellPainter painter(triangulator, skin);
    painter.CalculateCellBlockColor(painted);
    // The reference route sets the skin explicitly, so the expected colours do not depend on what
    // the painter left in the triangulator.
    triangulator->SetCellColoringSet(skin->set);
    triangulator->CalculateCellBlockColor(expected);

    ASSERT_EQ(painted.Cells.size(), expected.Cells.size());
    // Two unpainted blocks would also compare equal, so at least one cell must have a non-zero
    // alpha.
    bool anyColoured = false;
    for (std::size_t i = 0; i < painted.Cells.size(); ++i) {
        EXPECT_EQ(painted.Cells[i]->color, expected.Cells[i]->color) << i;
        anyColoured = anyColoured || painted.Cells[i]->color.a != 0;
    }
    EXPECT_TRUE(anyColoured);
}

class RoutineRunnerBinding : public ::testing::Test {
protected:
    void TearDown() override { Engine::PlayerLoop::SetCurrent(previous_); }
    // Read when the fixture is constructed, before the test body installs its own loop. TearDown
    // puts it back after the body's local loop is gone, so no dangling pointer stays current.
    Engine::PlayerLoop* previous_ = Engine::PlayerLoop::Current();
};

TEST_F(RoutineRunnerBinding, OneRunnerOnTheCurrentLoop) {
    Engine::PlayerLoop loop;
    Engine::PlayerLoop::SetCurrent(&loop);
    Container container{"Test"};
    BindRoutineRunner(container);
    auto runner = container.Resolve<Engine::RoutineRunner>();
    ASSERT_NE(runner, nullptr);
    // A second resolve must return the same runner, not a new one on the same loop.
    EXPECT_EQ(container.Resolve<Engine::RoutineRunner>(), runner);
    EXPECT_EQ(runner->Count(), 0u);
}

TEST_F(RoutineRunnerBinding, ThrowsWithoutALoop) {
    Engine::PlayerLoop::SetCurrent(nullptr);
    Container container{"Test"};
    // Binding without a loop is allowed; the error is expected only when the runner is resolved.
    BindRoutineRunner(container);
    EXPECT_THROW(container.Resolve<Engine::RoutineRunner>(), Engine::Di::DiError);
}

}  // namespace
}  // namespace Veltro::Granulo
