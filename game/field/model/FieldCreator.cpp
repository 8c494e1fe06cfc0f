#include "game/field/model/FieldCreator.h"

#include <algorithm>

#include "game/field/model/CellPool.h"

namespace Veltro::Granulo {

FieldCreator::FieldCreator(CellPool& pool, std::shared_ptr<DeepSearchPathFinder> finder)
    : pool_(pool), finder_(std::move(finder)) {}

std::shared_ptr<Field> FieldCreator::Create(const FieldParameters& parameters) {
    parameters_ = parameters;
    viewWidthX_ = parameters.widthX * parameters.viewSize;
    viewHeightY_ = parameters.heightY * parameters.viewSize;
    field_ = std::make_shared<Field>(parameters, pool_, finder_);
    return field_;
}

namespace {

void MakeWall(Cell& cell) {
    cell.isEmpty = false;
    cell.isWall = true;
    cell.colorId = Cell::WallColorId;
    cell.MarkNeighborsAndSelf();
    cell.colorViewId = 0;
}

// The square spans `r` columns from `firstX` and the bottom `r` rows; its inner
// corner is the point `innerX` across, `r` rows up from the bottom edge. Cells
// whose centre lies farther than `r` from it become walls: a quarter circle.
void RoundCorner(Field& field, int firstX, int innerX) {
    const int r = field.fieldParameters.circleRadius;
    if (r <= 0) return;
    const float innerY = static_cast<float>(field.heightY - r);
    for (int y = std::max(0, field.heightY - r); y < field.heightY; ++y) {
        for (int x = std::max(0, firstX); x < std::min(field.widthX, firstX + r); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(innerX);
            const float dy = static_cast<float>(y) + 0.5f - innerY;
            if (dx * dx + dy * dy > static_cast<float>(r * r)) MakeWall(*field.CellsMatrix(y, x));
        }
    }
}

}  // namespace

void FieldCreator::MakeLeftCorner(Field& field) {
    RoundCorner(field, 0, field.fieldParameters.circleRadius);
}

void FieldCreator::MakeRightCorner(Field& field) {
    const int r = field.fieldParameters.circleRadius;
    RoundCorner(field, field.widthX - r, field.widthX - r);
}

std::shared_ptr<Field> GammaFieldCreator::Create(const FieldParameters& parameters, const WallPictureAlpha& alpha) {
    std::shared_ptr<Field> field = FieldCreator::Create(parameters);
    for (int x = 0; x < field->widthX; ++x) {
        for (int j = 0; j < field->heightY; ++j) {
            if (alpha(x, j) <= 0.5f) continue;
            MakeWall(*field->CellsMatrix(field->heightY - 1 - j, x));
        }
    }
    return field;
}

}  // namespace Veltro::Granulo
