#pragma once
#include <string>
#include <vector>

namespace Orvane::Wallet {

// Icons by currency id; an icon is a sprite name of the sprite registry.
struct CurrencyIconSettings {
    static constexpr const char* TypeName = "CurrencyIconSettings";

    struct CurrencyIcon {
        std::string currency;
        std::string icon;
        template <class V>
        void Visit(V& v) {
            v("currency", currency);
            v("icon", icon);
        }
    };

    std::vector<CurrencyIcon> icons;

    // The icon of the first entry with that id; an id without entry throws std::out_of_range.
    const std::string& GetBy(const std::string& currency) const;

    template <class V>
    void Visit(V& v) {
        v("icons", icons);
    }
};

}  // namespace Orvane::Wallet
