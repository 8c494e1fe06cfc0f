#pragma once
#include <vector>

#include "game/field/model/BlockForm.h"

namespace Veltro::Granulo {

// Seven-form bag: refilled with every form when empty, drawn at random
// without putting back.
class BlockBag {
public:
    BlockFormType Next(const std::vector<BlockFormType>& allForms);
    const std::vector<BlockFormType>& Remaining() const { return forms_; }

private:
    std::vector<BlockFormType> forms_;
};

}  // namespace Veltro::Granulo
