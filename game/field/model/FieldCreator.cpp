#include "game/field/model/FieldCreator.h"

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

std::shared_ptr<Field> GammaFieldCreator::Create(const FieldParameters& parameters, const WallPictureAlpha& alpha) {
    std::shared_ptr<Field> field = FieldCreator::Create(parameters);
    for (int x = 0; x < field->widthX; ++x) {
        for (int j = 0; j < field->heightY; ++j) {
            if (alpha(x, j) <= 0.5f) continue;
            Cell* cell = field->CellsMatrix(field->heightY - 1 - j, x);
            cell->isEmpty = false;
            cell->isWall = true;
            cell->colorId = Cell::WallColorId;
            cell->MarkNeighborsAndSelf();
            cell->colorViewId = 0;
        }
    }
    return field;
}

}  // namespace Veltro::Granulo
