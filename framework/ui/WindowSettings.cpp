/*
 * Fills the class-to-template map from the list and, separately, checks the list for duplicates;
 * Initialize does not run that check itself.
 */
#include "framework/ui/WindowSettings.h"

#include <string>
#include <stdexcept>

namespace Orvane::Ui {

void WindowSettings::Initialize() {
    for (const WindowTemplate& t : windows) Windows.insert_or_assign(t.windowClass, t);
}

void WindowSettings::Validate() const {
    // Compares each pair once, the lower index first: for classes A, B, A the error names 0 and 2.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        for (std::size_t j = i + 1; j < windows.size(); ++j) {
            if (windows[i].windowClass != windows[j].windowClass) continue;
            throw std::invalid_argument("Windows at " + std::to_string(i) + " and " + std::to_string(j) +
                                        " indexes have same" + " type(" + windows[i].className + ") in WindowSettings");
        }
    }
}

}  // namespace Orvane::Ui
