#pragma once
#include <string_view>

#include "game/field/view/CellColoringSet.h"

namespace Veltro::Granulo {

// The equipped sand skin.
class ISandColoringProvider {
public:
    virtual ~ISandColoringProvider() = default;
    virtual const CellColoringSet& CurrentColoringSet() const = 0;
};

// The authored default skin, assets/<folder>/CellColoringSet.json, until the
// shop's skins exist.
class DefaultSandColoringProvider : public ISandColoringProvider {
public:
    explicit DefaultSandColoringProvider(std::string_view folder = "Settings/Granulo");
    const CellColoringSet& CurrentColoringSet() const override { return set_; }

private:
    CellColoringSet set_;
};

}  // namespace Veltro::Granulo
