#pragma once
#include <string>
#include <vector>

#include "game/field/model/BlockForm.h"

namespace Veltro::Granulo {

class Field;

// The field's cells as rows from the top: '.' empty, '#' wall, the colour id of a grain.
std::vector<std::string> FieldRows(const Field& field);
const char* FormName(BlockFormType form);

}  // namespace Veltro::Granulo
