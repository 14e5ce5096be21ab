#pragma once
// Bit set of layers 0..31 and the engine's layer names.
#include <cstdint>
#include <string>
#include <string_view>

namespace strike {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    // The mask of the given layer indices (0..31): LayerMask::Of(layers::kSightBlock, 19).
    template <class... Layer>
    static constexpr LayerMask Of(Layer... layers) {
        return LayerMask((0u | ... | (1u << layers)));
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value >> layer) & 1u;
    }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }

    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string_view name);
};

constexpr int kIgnoreRaycastLayer = 2;
// What queries hit when no mask is given: every layer but "Ignore Raycast".
constexpr LayerMask kDefaultRaycastLayers = LayerMask(~(1u << kIgnoreRaycastLayer));

}  // namespace strike
