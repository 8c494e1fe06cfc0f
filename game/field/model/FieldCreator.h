#pragma once
#include <functional>
#include <memory>

#include "game/field/model/Field.h"

namespace Veltro::Granulo {

class CellPool;

// Builds the plain field of a level; keeps the last field and its texture size.
class FieldCreator {
public:
    FieldCreator(CellPool& pool, std::shared_ptr<DeepSearchPathFinder> finder);

    std::shared_ptr<Field> Create(const FieldParameters& parameters);

    // Rounds a bottom corner: in the circleRadius x circleRadius square at that
    // corner, the cells whose centre lies farther than circleRadius from the
    // square's inner corner become walls.
    static void MakeLeftCorner(Field& field);
    static void MakeRightCorner(Field& field);

    const std::shared_ptr<Field>& LastField() const { return field_; }
    const FieldParameters& Parameters() const { return parameters_; }
    int viewWidthX() const { return viewWidthX_; }
    int viewHeightY() const { return viewHeightY_; }

protected:
    CellPool& pool_;
    std::shared_ptr<DeepSearchPathFinder> finder_;
    std::shared_ptr<Field> field_;
    FieldParameters parameters_;
    int viewWidthX_ = 0;
    int viewHeightY_ = 0;
};

// The alpha of picture pixel (x, j), rows counted from the bottom.
using WallPictureAlpha = std::function<float(int x, int j)>;

// Builds the shaped field: a plain field whose walls come from a picture.
class GammaFieldCreator : public FieldCreator {
public:
    using FieldCreator::FieldCreator;

    // Pixels with alpha above 0.5 become walls; the picture's bottom row is the
    // field's bottom row.
    std::shared_ptr<Field> Create(const FieldParameters& parameters, const WallPictureAlpha& alpha);
};

}  // namespace Veltro::Granulo
