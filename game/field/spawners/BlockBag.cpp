/*
 * Draws forms from a bag and refills it only once it is empty, so a form listed once cannot come
 * up twice within one filling.
 */
#include "game/field/spawners/BlockBag.h"

#include <algorithm>

#include "tools/random/EnumerableRandomExtensions.h"

namespace Veltro::Granulo {

BlockFormType BlockBag::Next(const std::vector<BlockFormType>& allForms) {
    if (forms_.empty()) forms_.insert(forms_.end(), allForms.begin(), allForms.end());
    const BlockFormType form = Tools::EnumerableRandomExtensions::RandomElement(forms_);
    // Removes a single entry, so a form listed twice keeps its other copy.
    forms_.erase(std::find(forms_.begin(), forms_.end(), form));
    return form;
}

}  // namespace Veltro::Granulo
