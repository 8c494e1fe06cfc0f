#pragma once
#include <vector>

#include "game/field/model/BlockForm.h"

namespace Veltro::Granulo {

struct FieldParameters {
    int heightY = 140;
    int widthX = 80;
    int blockSize = 8;   // cells per side of a tetromino unit square
    int viewSize = 8;    // texture pixels per cell side
    int loseYHeightIndex = 4;  // a block landing with its top row at or above this overflows
    int loseLineHeight = 10;
    int circleRadius = 7;
    int startRowIndexToCalculateLine = 1;  // the region search starts in rows 0 .. heightY - 1 - this
    int minForceToMoveSideWays = 30;

    template <class V>
    void Visit(V& v) {
        v("heightY", heightY);
        v("widthX", widthX);
        v("blockSize", blockSize);
        v("viewSize", viewSize);
        v("loseYHeightIndex", loseYHeightIndex);
        v("loseLineHeight", loseLineHeight);
        v("circleRadius", circleRadius);
        v("startRowIndexToCalculateLine", startRowIndexToCalculateLine);
        v("minForceToMoveSideWays", minForceToMoveSideWays);
    }
};

struct FieldSettings {
    static constexpr const char* TypeName = "FieldSettings";

    FieldParameters fieldParameters;
    int nextFigureHeightY = 48;
    int nextFigureWidthX = 48;
    std::vector<BlockFormType> allBlockFormTypes = {BlockFormType::I, BlockFormType::O, BlockFormType::T,
                                                    BlockFormType::S, BlockFormType::Z, BlockFormType::J,
                                                    BlockFormType::L};
    std::vector<BlockFormType> spareBlockFormTypes;

    template <class V>
    void Visit(V& v) {
        v("fieldParameters", fieldParameters);
        v("nextFigureHeightY", nextFigureHeightY);
        v("nextFigureWidthX", nextFigureWidthX);
        v("allBlockFormTypes", allBlockFormTypes);
        v("spareBlockFormTypes", spareBlockFormTypes);
    }
};

}  // namespace Veltro::Granulo
