#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/field/model/Block.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"

namespace Veltro::Granulo::Testing {

// A field written as rows: '.' empty, '#' wall, 'o' item, '1'..'9' grains.
// Owns the pool, so the field goes first.
class AsciiField {
public:
    explicit AsciiField(const std::vector<std::string>& rows, FieldParameters parameters = {});
    ~AsciiField();

    Field& operator*() const { return *field; }
    Field* operator->() const { return field.get(); }

    // A block of unit size 1 (a plain tetromino) at the given field index.
    std::shared_ptr<Block> MakeBlock(BlockFormType form, int colorId, Engine::Vector2Int index, int blockSize = 1);
    void ClearRedrawFlags() const;

    CellPool pool{4096};
    Cell outside;  // the shared empty cell beyond block matrices
    std::shared_ptr<Field> field;
};

void Paint(Field& field, const std::vector<std::string>& rows);
std::vector<std::string> Dump(const Field& field);
// The block matrix as rows ('.' empty, digit grain).
std::vector<std::string> DumpBlock(const Block& block);

}  // namespace Veltro::Granulo::Testing
