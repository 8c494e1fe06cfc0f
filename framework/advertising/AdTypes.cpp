/*
 * Maps each ad format to a fixed short text.
 */
#include "framework/advertising/AdTypes.h"

namespace Orvane::Advertising {

std::string_view AdFormatExt::ToShortName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "inter";
        case AdFormat::Rewarded: return "reward";
        case AdFormat::Banner: return "banner";
        case AdFormat::Mrec: return "mrec";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

}  // namespace Orvane::Advertising
