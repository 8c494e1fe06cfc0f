#pragma once

namespace Veltro::Tools::ObjectExtension {

// An independent copy of a plain value graph (members held by value copy deeply).
template <class T>
T DeepCopy(const T& source) {
    return T(source);
}

}  // namespace Veltro::Tools::ObjectExtension
