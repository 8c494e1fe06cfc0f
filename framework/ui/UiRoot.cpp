/*
 * Gives the name of a root type, or "Unknown" for a value outside the enum.
 */
#include "framework/ui/UiRoot.h"

namespace Orvane::Ui {

std::string_view ToString(UiRootType type) {
    switch (type) {
        case UiRootType::Global: return "Global";
        case UiRootType::Local: return "Local";
    }
    return "Unknown";
}

}  // namespace Orvane::Ui
