#pragma once
// Sets component fields from JSON, driven only by the type registry: the field's kind says
// how to read the value, lists and arrays recurse into their element type, enums use their
// name table and assets are looked up by the field's asset type. Object references cannot be
// resolved until every object of the file exists, so they are checked for shape here and
// handed back as pending references.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/DataFile.h"

namespace strike {

class AssetRegistry;
class DataReport;

// A reference value waiting for the second pass: {"ref": ...} or {"template": ...}.
struct PendingRef {
    Ref<Component> owner;
    const FieldInfo* field = nullptr;
    std::vector<std::size_t> indices;  // into nested lists and arrays, outermost first
    const DataJson* value = nullptr;   // lives as long as the file's parsed JSON
    std::string jsonPath;

    // The Ref storage the value goes into; null when the component or element is gone.
    void* Storage(const FieldType*& type) const;
};

class FieldReader {
  public:
    FieldReader(std::string file, DataReport& report, AssetRegistry& assets);

    // Every member of `fields` names a registered field of the component (a nested object
    // may stand for a dotted group: {"material": {"color": ...}} sets "material.color").
    // Unknown names and bad values are reported and skipped; the rest is set.
    void ReadFields(Component& component, const DataJson& fields, const std::string& jsonPath);

    std::vector<PendingRef>& pending() { return pending_; }

  private:
    struct Site {
        Component* owner;
        const FieldInfo* field;
        std::vector<std::size_t> indices;
    };
    void ReadGroup(Component& component, const DataJson& fields, const std::string& path,
                   const std::string& prefix);
    bool HasGroup(const TypeInfo& type, const std::string& prefix) const;
    void ReadValue(const FieldType& type, void* storage, const DataJson& v, const std::string& path,
                   Site& site);
    void ReadRef(const FieldType& type, void* storage, const DataJson& v, const std::string& path,
                 Site& site);
    void ReadAsset(const FieldType& type, void* storage, const DataJson& v,
                   const std::string& path);
    void ReadSequence(const FieldType& type, void* storage, const DataJson& v,
                      const std::string& path, Site& site);
    void Error(const std::string& path, std::string message);

    std::string file_;
    DataReport& report_;
    AssetRegistry& assets_;
    std::vector<PendingRef> pending_;
};

}  // namespace strike
