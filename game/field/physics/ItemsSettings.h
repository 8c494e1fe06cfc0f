#pragma once

namespace Veltro::Granulo {

struct ItemsSettings {
    int time = 3;            // seconds of game time between spawns
    int maxItemsAmount = 6;  // living items at most; a spawn waits while the field holds this many

    template <class V>
    void Visit(V& v) {
        v("time", time);
        v("maxItemsAmount", maxItemsAmount);
    }
};

}  // namespace Veltro::Granulo
