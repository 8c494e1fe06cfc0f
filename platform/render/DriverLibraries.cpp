/*
 * Compares the loader's current library list with an earlier one and pins the newcomers, so code
 * and data in them stay mapped even after their users close them.
 */
#include "platform/render/DriverLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>

namespace Engine::Sdl {

std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    std::sort(names.begin(), names.end());
    return names;
}

void KeepLoadedSince(const std::vector<std::string>& before) {
    for (const std::string& name : LoadedLibraries()) {
        // The binary search needs `before` in the sorted order LoadedLibraries returns.
        if (std::binary_search(before.begin(), before.end(), name)) continue;
        // Already loaded: this only marks it never to be unmapped.
        if (void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
    }
}

}  // namespace Engine::Sdl
