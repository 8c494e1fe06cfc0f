/*
 * Runs the field's per-step work on a busy field and requires that it makes no heap allocation on
 * this thread. Building the field, the subscriptions and the block comes before the counting scope
 * opens.
 */
#include <gtest/gtest.h>

#include "tests/game/field/model/AsciiField.h"
#include "tests/support/AllocationCounter.h"

namespace Veltro::Granulo::Testing {
namespace {

FieldParameters DefaultSize() { return FieldParameters{}; }

TEST(FieldAllocations, StepsAndChecksAllocateNothing) {
    CellPool pool(16000);
    Cell outside;
    outside.MakeSharedEmpty();
    Field field(DefaultSize(), pool);
    // Top half falling sand of two colours in stripes, some walls on the floor.
    for (Cell* c : field.Cells()) {
        // Stripes are five columns wide and each third one stays empty, which leaves gaps for the
        // sand to slide into.
        if (c->index.y < 70 && (c->index.x / 5) % 3 != 2) {
            c->isEmpty = false;
            c->colorId = 1 + (c->index.x / 5) % 2;
        }
        if (c->index.y == 139 && c->index.x % 7 == 0) {
            c->isEmpty = false;
            c->isWall = true;
            c->colorId = 0;
        }
    }
    int lines = 0;
    auto sub = field.LineWasCompleted.Subscribe([&](int, int) { ++lines; });
    auto down = field.BlockMovedOneStepDown.Subscribe([] {});
    field.SetNewBlock(std::make_shared<Block>(BlockFormType::T, 8, 3, pool, outside));
    field.Block()->Index = {29, 72};

    ::Granulo::Testing::AllocationScope scope;
    for (int i = 0; i < 50; ++i) {
        field.SandStep();
        field.CheckForLineCompletion();
        field.BlockStep();
        field.CheckIfHasCompletingAnimation();
    }
    EXPECT_EQ(scope.ThisThread(), 0u);
    // Guards against an idle run: zero allocations would mean little if no sand had moved.
    EXPECT_TRUE(field.sandWasMoved);
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
