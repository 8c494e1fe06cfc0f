/*
 * Describes shapes in unit squares, independent of grain size; Block scales them by its blockSize
 * and asks Has which squares are filled.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace Veltro::Granulo {

enum class BlockFormType : std::int32_t { I = 0, O = 1, T = 2, S = 3, Z = 4, J = 5, L = 6 };

// A square 0/1 matrix of unit squares, rows top to bottom.
struct BlockForm {
    int side = 0;
    std::vector<std::vector<int>> rows;
    // Both arguments must lie in 0 .. side - 1, which Block ensures by dividing positions below
    // side * blockSize by blockSize.
    bool Has(int row, int column) const { return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != 0; }
};

class BlockFormProvider {
public:
    static const BlockForm& Form(BlockFormType type);
    static constexpr BlockFormType AllForms[] = {BlockFormType::I, BlockFormType::O, BlockFormType::T, BlockFormType::S,
                                                 BlockFormType::Z, BlockFormType::J, BlockFormType::L};
};

}  // namespace Veltro::Granulo
