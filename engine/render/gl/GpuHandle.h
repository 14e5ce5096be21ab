#pragma once
// Mesh::gpuHandle and Texture::gpuHandle hold (device serial << 32) | (slot + 1). The serial
// tells a cache whether an upload is its own, so a mesh drawn in an earlier window (whose
// GL context is gone) is simply uploaded again.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace strike {

inline std::uint64_t MakeGpuHandle(std::uint32_t serial, std::size_t slot) {
    return (static_cast<std::uint64_t>(serial) << 32) | static_cast<std::uint64_t>(slot + 1);
}

inline std::optional<std::size_t> GpuSlot(std::uint64_t handle, std::uint32_t serial,
                                          std::size_t slotCount) {
    if (handle == 0 || (handle >> 32) != serial) return std::nullopt;
    const std::size_t slot = static_cast<std::size_t>(handle & 0xFFFFFFFFu) - 1;
    if (slot >= slotCount) return std::nullopt;
    return slot;
}

}  // namespace strike
