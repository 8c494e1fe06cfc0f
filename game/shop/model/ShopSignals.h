#pragma once
#include <string>

namespace Veltro::Granulo {

struct ShopOpened {};
struct ShopClosed {};
struct ShopItemBought {
    std::string Id;
};
struct ShopItemFailedToBuy {
    std::string Id;
};
struct ShopItemSelected {
    std::string Id;
};
struct ShopItemChosen {
    std::string Id;
};

// Refuses the shop's clicks while a purchase runs.
struct UiBlocker {
    bool IsBlocked = false;
};

}  // namespace Veltro::Granulo
