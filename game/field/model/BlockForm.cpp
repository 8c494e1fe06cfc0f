/*
 * Holds the seven shapes in one table, built on the first call and shared by reference afterwards.
 */
#include "game/field/model/BlockForm.h"

#include <array>

namespace Veltro::Granulo {

const BlockForm& BlockFormProvider::Form(BlockFormType type) {
    // The order must match the values of BlockFormType, which index the table directly; T, for
    // instance, is 2 and picks the third entry.
    static const std::array<BlockForm, 7> forms = {{
        {4, {{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {2, {{1, 1}, {1, 1}}},
        {3, {{0, 1, 0}, {1, 1, 1}, {0, 0, 0}}},
        {3, {{0, 1, 1}, {1, 1, 0}, {0, 0, 0}}},
        {3, {{1, 1, 0}, {0, 1, 1}, {0, 0, 0}}},
        {3, {{1, 0, 0}, {1, 1, 1}, {0, 0, 0}}},
        {3, {{0, 0, 1}, {1, 1, 1}, {0, 0, 0}}},
    }};
    return forms[static_cast<std::size_t>(type)];
}

}  // namespace Veltro::Granulo
