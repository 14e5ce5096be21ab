/*
 * Keeps one table of 32 layer names, indexed by layer number, and translates between name and
 * number. Lookups and renames take the same mutex, so they can run on different threads.
 */
#include "engine/core/LayerMask.h"

#include <array>
#include <mutex>

namespace strike {
namespace {
std::mutex namesMutex;
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    std::lock_guard lock(namesMutex);
    auto& names = Names();
    // Unnamed slots are skipped, so an empty name gives -1. If two layers share a name, the lower
    // index wins.
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    std::lock_guard lock(namesMutex);
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32) return;
    std::lock_guard lock(namesMutex);
    Names()[layer] = std::string(name);
}

}  // namespace strike
