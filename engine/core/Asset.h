#pragma once
// A named asset held by a component field: a mesh, texture, sound clip or font made by
// the asset registry. Scene data names the asset; the loader resolves the name.
#include <memory>
#include <string>

namespace strike {

template <class T>
struct Asset {
    std::shared_ptr<T> ptr;
    std::string name;

    Asset() = default;
    Asset(std::shared_ptr<T> p, std::string n = {}) : ptr(std::move(p)), name(std::move(n)) {}

    T* get() const { return ptr.get(); }
    T* operator->() const { return ptr.get(); }
    explicit operator bool() const { return ptr != nullptr; }
};

}  // namespace strike
