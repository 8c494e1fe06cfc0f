#pragma once
#include <optional>

#include "game/field/model/BlockForm.h"

namespace Veltro::Granulo {

class Block;

// What the spawners read of the sand colouring set in use.
class IBlockColoring {
public:
    virtual ~IBlockColoring() = default;
    // Colour sets, the wall set (id 0) included.
    virtual int ColorSetCount() const = 0;
    // Shades of a colour id; 0 for an unknown id.
    virtual int ShadeCount(int colorId) const = 0;
    // The shade of cell (row, column) in the first design for the form; none without one.
    virtual std::optional<int> DesignShade(BlockFormType form, int row, int column) const = 0;
};

// The field painter's part in a new block: the colour of each block cell.
class IBlockCellPainter {
public:
    virtual ~IBlockCellPainter() = default;
    virtual void CalculateCellBlockColor(Block& block) const = 0;
};

// The colour sets of the equipped sand skin.
class IEquippedSandSkin {
public:
    virtual ~IEquippedSandSkin() = default;
    // Wall set included.
    virtual int EquippedColorSetCount() const = 0;
};

// The mode's current level number.
class ILevelNumberSource {
public:
    virtual ~ILevelNumberSource() = default;
    virtual int LevelNumber() const = 0;
};

}  // namespace Veltro::Granulo
