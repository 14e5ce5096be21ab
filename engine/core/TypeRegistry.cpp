/*
 * Keeps one process-wide map from class name to TypeInfo and answers lookups on it. Nothing here
 * erases an entry, so pointers given out by Find and All stay valid after the lock is released.
 * The member lookups take no lock: they only read a TypeInfo and its base chain, which Register
 * fills in before it calls Insert.
 */
#include "engine/core/TypeRegistry.h"

#include <mutex>

#include "engine/core/Log.h"

namespace strike {
namespace {
std::mutex registryMutex;
// Built on the first call, so classes can register during static initialisation; hold
// registryMutex while using the map.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}
}  // namespace

bool FieldType::HoldsRefs() const {
    if (kind == FieldKind::Ref) return true;
    return element && element->HoldsRefs();
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (const auto& f : fields) fn(f);
}

// The nearest class wins: a derived field hides a base field of the same name, though ForEachField
// visits both.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view routineName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& r : t->routines)
            if (r.name == routineName) return &r;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    std::lock_guard lock(registryMutex);
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::lock_guard lock(registryMutex);
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : Types()) out.push_back(info.get());
    return out;
}

// On a duplicate name try_emplace keeps the first entry, so the caller gets that one back and the
// new info is dropped.
TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    std::lock_guard lock(registryMutex);
    auto [it, inserted] = Types().try_emplace(info->name, std::move(info));
    if (!inserted) Log::Error("two component classes share the name " + it->first);
    return *it->second;
}

}  // namespace strike
