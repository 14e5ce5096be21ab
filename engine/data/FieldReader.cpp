/*
 * Writes the members of a JSON object into a component's registered fields. ReadFields hands the
 * object to ReadGroup, which matches keys to fields and calls ReadValue; that switches on the
 * field's kind and recurses through ReadSequence for elements. A Site travels along, recording the
 * component, field and element indices. Non-null references are only checked and queued in
 * pending_, and PendingRef::Storage finds their slot again from that record. Problems go to the
 * report with their JSON pointer, and reading goes on with the next value.
 */
#include "engine/data/FieldReader.h"

#include <optional>
#include <type_traits>

#include "engine/data/AssetRegistry.h"
#include "engine/data/DataReport.h"
#include "engine/data/DataValues.h"

namespace strike {

using json = DataJson;

namespace {

// The names a message offers when a field is misspelt; long lists are cut.
std::string FieldNames(const TypeInfo& type) {
    std::string list;
    int shown = 0;
    type.ForEachField([&](const FieldInfo& f) {
        // Counting goes on past 16 so the code below can tell that names were left out: 17 fields
        // list 16 and then "...".
        if (shown++ < 16) list += (list.empty() ? "" : ", ") + f.name;
    });
    if (shown > 16) list += ", ...";
    return list.empty() ? std::string("it has none") : "known: " + list;
}

// How many numbers of a value a field's range bounds: each of a vector's, one of an int or
// a float, none of other kinds.
template <class T>
constexpr int BoundedNumbers() {
    if constexpr (std::is_same_v<T, Vector2>)
        return 2;
    else if constexpr (std::is_same_v<T, Vector3>)
        return 3;
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>)
        return 1;
    else
        return 0;
}

template <class T>
bool WithinRange(const T& value, const ValueRange& range, const json& v, std::string& why) {
    bool inside = true;
    if constexpr (BoundedNumbers<T>() == 1)
        inside = range.Contains(value);
    else
        for (int i = 0; i < BoundedNumbers<T>(); ++i) inside = inside && range.Contains(value[i]);
    if (inside) return true;
    why = std::string(BoundedNumbers<T>() == 1 ? "expected a number " : "expected each number ") +
          range.Describe() + ", got " + v.dump();
    return false;
}

// Reads a value and stores it only when it is good, inside `range` when there is one.
template <class T, class ReadFn>
bool ReadInto(void* storage, const json& v, std::string& why, ReadFn read,
              const std::optional<ValueRange>& range = std::nullopt) {
    // T must be the type behind `storage`, as nothing checks the cast below; ReadValue's switch
    // pairs them. A refused value leaves the field as it was.
    T value{};
    if (!read(v, value, why)) return false;
    if constexpr (BoundedNumbers<T>() > 0)
        if (range && !WithinRange(value, *range, v, why)) return false;
    *static_cast<T*>(storage) = value;
    return true;
}

}  // namespace

// Walks from the component to the slot again instead of keeping an address, which resizing a list
// could have made stale. Indices {2, 0} mean element 2 of the field, then element 0 of that. Null
// means the owner is gone, an index does not exist or the walk does not end at a reference; use
// `type` only when the result is not null.
void* PendingRef::Storage(const FieldType*& type) const {
    Component* c = owner.get();
    if (!c) return nullptr;
    void* storage = field->access(c);
    type = field->type;
    for (std::size_t i : indices) {
        if (!type->element || i >= type->size(storage)) return nullptr;
        storage = type->at(storage, i);
        type = type->element;
    }
    return type->kind == FieldKind::Ref ? storage : nullptr;
}

FieldReader::FieldReader(std::string file, DataReport& report, AssetRegistry& assets)
    : file_(std::move(file)), report_(report), assets_(assets) {}

void FieldReader::Error(const std::string& path, std::string message) {
    report_.Error(file_, path, std::move(message));
}

void FieldReader::ReadFields(Component& component, const json& fields, const std::string& path) {
    if (!fields.is_object()) {
        Error(path, "expected an object of field values, got " + DescribeJson(fields) +
                        "; write {} for none");
        return;
    }
    ReadGroup(component, fields, path, "");
}

bool FieldReader::HasGroup(const TypeInfo& type, const std::string& prefix) const {
    bool found = false;
    type.ForEachField([&](const FieldInfo& f) {
        // The prefix ends in a dot, so "pos." does not match a field "position.x".
        if (f.name.compare(0, prefix.size(), prefix) == 0) found = true;
    });
    return found;
}

void FieldReader::ReadGroup(Component& component, const json& fields, const std::string& path,
                            const std::string& prefix) {
    const TypeInfo& type = component.type();
    for (const auto& [key, value] : fields.items()) {
        // Nested objects and dotted keys reach the same field: {"a": {"b": 1}} and {"a.b": 1} both
        // look up "a.b", while `at` follows the nesting as written. A field with the exact name
        // wins over a group.
        const std::string name = prefix + key;
        const std::string at = JsonChild(path, key);
        const FieldInfo* field = type.FindField(name);
        if (!field) {
            if (value.is_object() && HasGroup(type, name + "."))
                ReadGroup(component, value, at, name + ".");
            else
                Error(at,
                      "unknown field \"" + name + "\" of " + type.name + "; " + FieldNames(type));
            continue;
        }
        Site site{&component, field, {}};
        ReadValue(*field->type, field->access(&component), value, at, site);
    }
}

void FieldReader::ReadValue(const FieldType& type, void* storage, const json& v,
                            const std::string& path, Site& site) {
    std::string why;
    bool ok = true;
    // Taken from the outer field, so for a list or array of numbers or vectors it bounds each
    // element.
    const std::optional<ValueRange>& range = site.field->range;
    switch (type.kind) {
        case FieldKind::Bool:
            ok = ReadInto<bool>(storage, v, why, ReadBool);
            break;
        case FieldKind::Int:
            ok = ReadInto<int>(storage, v, why, ReadInt, range);
            break;
        case FieldKind::Float:
            ok = ReadInto<float>(storage, v, why, ReadFloat, range);
            break;
        case FieldKind::String:
            ok = ReadInto<std::string>(storage, v, why, ReadString);
            break;
        case FieldKind::Vector2:
            ok = ReadInto<Vector2>(storage, v, why, ReadVector2, range);
            break;
        case FieldKind::Vector3:
            ok = ReadInto<Vector3>(storage, v, why, ReadVector3, range);
            break;
        case FieldKind::Quaternion:
            ok = ReadInto<Quaternion>(storage, v, why, ReadQuaternion);
            break;
        case FieldKind::Color:
            ok = ReadInto<Color>(storage, v, why, ReadColor);
            break;
        case FieldKind::LayerMask:
            ok = ReadInto<LayerMask>(storage, v, why, ReadLayerMask);
            break;
        case FieldKind::Enum: {
            int value = 0;
            ok = ReadEnum(v, type.enumNames, value, why);
            if (ok) type.setEnum(storage, value);
            break;
        }
        case FieldKind::Ref:
            // The reference, asset and sequence readers report their own errors, some at a deeper
            // path, so these cases skip the shared report at the end.
            ReadRef(type, storage, v, path, site);
            return;
        case FieldKind::Asset:
            ReadAsset(type, storage, v, path);
            return;
        case FieldKind::List:
        case FieldKind::Array:
            ReadSequence(type, storage, v, path, site);
            return;
    }
    if (!ok) Error(path, why);
}

void FieldReader::ReadRef(const FieldType& type, void* storage, const json& v,
                          const std::string& path, Site& site) {
    if (v.is_null()) {
        type.setRef(storage, nullptr);
        return;
    }
    // contains must come before [], which on a const value requires the key to exist.
    const bool byPath = v.is_object() && v.contains("ref") && v["ref"].is_string();
    const bool byTemplate = v.is_object() && v.contains("template") && v["template"].is_string();
    // Equal means that both or neither are given as strings, so there is no single target.
    if (byPath == byTemplate) {
        Error(path,
              "expected {\"ref\": \"/Path\"}, {\"ref\": \"#id\"}, {\"template\": \"Name\"} "
              "or null for a " +
                  type.label + ", got " + DescribeJson(v));
        return;
    }
    for (const auto& [key, member] : v.items()) {
        // Only the key that names the target: a second one would be read as the target later.
        if ((key == "ref" && byPath) || (key == "template" && byTemplate)) continue;
        if (key != "component" || !member.is_string()) {
            Error(JsonChild(path, key),
                  "a reference takes only \"ref\" or \"template\" and an "
                  "optional \"component\" type name");
            return;
        }
    }
    // The target may not exist yet, so the field keeps its value until the queue is resolved. `&v`
    // points into the parsed tree, which must outlive that step. The indices are recorded now,
    // since ReadSequence pops them afterwards.
    pending_.push_back(PendingRef{Ref<Component>(site.owner), site.field, site.indices, &v, path});
}

void FieldReader::ReadAsset(const FieldType& type, void* storage, const json& v,
                            const std::string& path) {
    // Null and an empty name both clear the asset; an unknown name further down leaves the field
    // alone.
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        type.setAsset(storage, nullptr, {});
        return;
    }
    if (!v.is_string()) {
        Error(path, "expected an asset name for this " + type.label + ", got " + DescribeJson(v));
        return;
    }
    const std::string name = v.get<std::string>();
    std::shared_ptr<void> asset = assets_.Find(type.assetType, name);
    if (!asset) {
        std::string known;
        for (const std::string& n : assets_.Names(type.assetType))
            known += (known.empty() ? "" : ", ") + n;
        Error(path, "no " + type.assetType + " asset named \"" + name + "\"; known: " + known);
        return;
    }
    type.setAsset(storage, std::move(asset), name);
}

void FieldReader::ReadSequence(const FieldType& type, void* storage, const json& v,
                               const std::string& path, Site& site) {
    if (!v.is_array()) {
        Error(path, "expected a list [...] for a " + type.label + ", got " + DescribeJson(v));
        return;
    }
    std::size_t n = v.size();
    // A fixed array cannot grow: five values for three slots report an error and still read the
    // first three. Fewer values leave the remaining slots untouched.
    if (type.kind == FieldKind::Array && n > type.arraySize) {
        Error(path, "this " + type.label + " holds at most " + std::to_string(type.arraySize) +
                        " values, got " + std::to_string(n) + "; the rest are ignored");
        n = type.arraySize;
    }
    // Resized before an element's address is taken, because growing may move the elements. An
    // empty list empties the field.
    if (type.kind == FieldKind::List) type.resize(storage, n);
    for (std::size_t i = 0; i < n; ++i) {
        // Pushed only around the element's read, so a nested reference records its full position,
        // such as {1, 0}, and the next element starts from the same depth.
        site.indices.push_back(i);
        ReadValue(*type.element, type.at(storage, i), v[i], JsonChild(path, i), site);
        site.indices.pop_back();
    }
}

}  // namespace strike
