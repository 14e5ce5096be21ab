#pragma once
// Builds the objects of one scene or template file from its JSON, in two passes: every
// object first, so a reference may point at any object in the file, then the references.
// Unknown keys, components and fields, values of the wrong type, dangling references and
// missing assets or templates are reported with the file and JSON path and skipped; the
// rest of the file still loads.
//
// An object: {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
// "components": {"Type": {"field": value}}, "children": [...]}. A template placement adds
// "template": "Name" and "overrides": {"Child/Path": {"Type": {"field": value}}}, where the
// path "" is the placed object itself; its "components" add components the template lacks.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/DataFile.h"
#include "engine/data/FieldReader.h"

namespace strike {

class DataReport;
class EngineContext;
class GameObject;
class Scene;
class TemplateLibrary;
class Transform;

class ObjectBuilder {
  public:
    // `file` names the source in messages.
    ObjectBuilder(EngineContext& engine, std::string file, DataReport& report);

    // A scene file, {"objects": [...]}, as root objects of `scene`. The scene must be the
    // engine's creation scene (the SceneManager builds scenes so), since template copies
    // go there.
    void BuildScene(const DataJson& root, Scene& scene);
    // A template file, one object, made under `holder`; null when it is not an object.
    GameObject* BuildTemplate(const DataJson& root, Transform& holder);
    // Sets the references read so far. Paths start at the scene's root objects (the first
    // name is a root's), or at a template's root object ("" or "/" is the root itself).
    void ResolveReferences();

  private:
    GameObject* BuildObject(const DataJson& desc, const std::string& path, Transform* parent);
    GameObject* CreateObject(const DataJson& desc, Transform* parent);
    GameObject* PlaceTemplate(const DataJson& desc, const std::string& path, Transform* parent);
    void ApplyKeys(GameObject& go, const DataJson& desc, const std::string& path);
    void AddComponents(GameObject& go, const DataJson& comps, const std::string& path, bool placed);
    void ApplyOverrides(GameObject& instance, const DataJson& overrides, const std::string& path);
    void BuildChildren(GameObject& go, const DataJson& children, const std::string& path);
    // Names of the objects under one parent so far, each with its JSON path ("" for a child
    // the placed template gave).
    using Siblings = std::unordered_map<std::string, std::string>;
    void CheckName(Siblings& siblings, const GameObject& go, const std::string& path);
    // The path references use for the object at `t` ("" for a template's root).
    std::string NamePath(const Transform* t) const;
    // Remembers an object that could not be built (its template is missing or broken).
    void NoteUnbuilt(const DataJson& desc, const Transform* parent);
    // True for a reference path to such an object or into it.
    bool IntoUnbuilt(std::string_view path) const;
    void ReportMissingTemplate(const std::string& path, const std::string& name);
    const TypeInfo* FindComponentType(const std::string& typeName, const std::string& path);
    void Resolve(const PendingRef& p);
    GameObject* FindByPath(std::string_view path) const;
    void Error(const std::string& path, std::string message);

    EngineContext& engine_;
    std::string file_;
    DataReport& report_;
    TemplateLibrary& templates_;
    FieldReader fields_;
    Scene* scene_ = nullptr;             // where new objects go
    const Transform* holder_ = nullptr;  // a template's holder, while building a template
    Ref<GameObject> templateRoot_;       // set once a template's root is built
    struct Id {
        Ref<GameObject> object;
        std::string path;
    };
    std::unordered_map<std::string, Id> ids_;
    std::vector<std::string> unbuiltPaths_;
    std::unordered_set<std::string> unbuiltIds_;
};

}  // namespace strike
