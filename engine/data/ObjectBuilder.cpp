/*
 * Builds game objects from parsed scene or template JSON in two passes. The first walks the tree
 * recursively: each description becomes a new object or a template copy, then gets its keys,
 * components, overrides, children and active flag, while ids, unbuilt objects and pending
 * references are collected. ResolveReferences is the second pass and has to follow the build,
 * because a reference may name an object that comes later in the file. Errors go to the report and
 * the faulty part is skipped, so one run can report several. The collected state stays in the
 * builder, so each file needs its own.
 */
#include "engine/data/ObjectBuilder.h"

#include <cassert>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/DataReport.h"
#include "engine/data/DataValues.h"
#include "engine/data/TemplateLibrary.h"

namespace strike {

using json = DataJson;

namespace {

// ApplyKeys reports a key that is not listed here, so a new key needs an entry as well as the code
// that reads it.
constexpr const char* kObjectKeys[] = {"name",     "id",         "tag",      "layer",
                                       "active",   "position",   "rotation", "scale",
                                       "template", "components", "children", "overrides"};

// Beyond this a float keeps less than a centimetre of precision and physics falls apart; no
// level comes near it.
constexpr float kMaxCoordinate = 100000;

// out is written only when all three coordinates pass, so a refused position leaves it as it was.
// The limit itself is allowed: 100000 passes, 100001 does not.
bool ReadPosition(const json& v, Vector3& out, std::string& why) {
    Vector3 p;
    if (!ReadVector3(v, p, why)) return false;
    if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate ||
        std::fabs(p.z) > kMaxCoordinate) {
        why = "each coordinate must be within " + Mathf::FormatGeneral(kMaxCoordinate) +
              " of the parent, got " + v.dump();
        return false;
    }
    out = p;
    return true;
}

// A negative scale mirrors; only zero is refused.
bool ReadScale(const json& v, Vector3& out, std::string& why) {
    Vector3 s;
    if (!ReadVector3(v, s, why)) return false;
    if (s.x == 0 || s.y == 0 || s.z == 0) {
        why =
            "a scale of 0 flattens the object with its colliders and children; use a small "
            "number instead, got " +
            v.dump();
        return false;
    }
    out = s;
    return true;
}

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

// Splits "/Root/Child/Leaf" into "Root" and "Child/Leaf".
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    // FindByPath removes a leading slash before it calls this. Without a further slash the second
    // part is empty, which means the root itself.
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

// file is copied into file_ and moved into fields_, so the copy has to happen first. Members are
// initialised in the order the class declares them, not in the order of this list.
ObjectBuilder::ObjectBuilder(EngineContext& engine, std::string file, DataReport& report)
    : engine_(engine),
      file_(file),
      report_(report),
      templates_(engine.GetSystem<TemplateLibrary>()),
      fields_(std::move(file), report, engine.GetSystem<AssetRegistry>()) {}

void ObjectBuilder::Error(const std::string& path, std::string message) {
    report_.Error(file_, path, std::move(message));
}

void ObjectBuilder::ReportMissingTemplate(const std::string& path, const std::string& name) {
    // A broken template file has reported its own errors; every use repeating them would
    // bury the one that matters.
    if (!templates_.FailedToLoad(name)) Error(path, templates_.WhyMissing(name));
}

void ObjectBuilder::BuildScene(const json& root, Scene& scene) {
    // Object::Instantiate is given no scene, and PlaceTemplate relies on its copies landing in
    // scene_; its own assert checks the same rule for each copy.
    assert(&scene == &engine_.creationScene() && "build scenes through the SceneManager");
    scene_ = &scene;
    if (!root.is_object()) {
        Error("", "a scene file holds an object {\"objects\": [...]}, got " + DescribeJson(root));
        return;
    }
    for (const auto& [key, value] : root.items())
        if (key != "objects")
            Error(JsonChild("", key), "unknown key; a scene has only \"objects\"");
    // A scene without "objects" is accepted and stays empty.
    if (!root.contains("objects")) return;
    const json& objects = root["objects"];
    if (!objects.is_array()) {
        Error("/objects", "expected a list of objects, got " + DescribeJson(objects));
        return;
    }
    Siblings roots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string at = JsonChild("/objects", i);
        // The name is checked after the build, since it may come from the template as well as from
        // the "name" key.
        if (GameObject* go = BuildObject(objects[i], at, nullptr)) CheckName(roots, *go, at);
    }
}

GameObject* ObjectBuilder::BuildTemplate(const json& root, Transform& holder) {
    // holder_ is set before the build because NamePath needs it to know where template paths
    // begin. templateRoot_ follows the build and switches FindByPath from the scene's roots to
    // this one tree; it is null when the root could not be built.
    scene_ = holder.gameObject()->scene();
    holder_ = &holder;
    GameObject* go = BuildObject(root, "", &holder);
    templateRoot_ = go;
    return go;
}

GameObject* ObjectBuilder::BuildObject(const json& desc, const std::string& path,
                                       Transform* parent) {
    if (!desc.is_object()) {
        Error(path, "expected an object {\"name\": ...}, got " + DescribeJson(desc));
        return nullptr;
    }
    const bool placed = desc.contains("template");
    GameObject* go = placed ? PlaceTemplate(desc, path, parent) : CreateObject(desc, parent);
    if (!go) {
        // Remembered so that references to this object or below it do not add errors of their own.
        NoteUnbuilt(desc, parent);
        return nullptr;
    }
    // The keys come before the children, so that paths recorded for a child that fails already use
    // this object's final name.
    ApplyKeys(*go, desc, path);
    if (desc.contains("components"))
        AddComponents(*go, desc["components"], JsonChild(path, "components"), placed);
    // Overrides run after "components" and before "children", so their paths reach the objects the
    // template brought along but not those this description adds.
    if (desc.contains("overrides")) {
        if (placed)
            ApplyOverrides(*go, desc["overrides"], JsonChild(path, "overrides"));
        else
            Error(JsonChild(path, "overrides"),
                  "only a template placement takes overrides; set the fields in \"components\"");
    }
    if (desc.contains("children"))
        BuildChildren(*go, desc["children"], JsonChild(path, "children"));
    // Last, so the object's own state is complete when it turns inactive.
    if (desc.contains("active")) {
        bool active = true;
        std::string why;
        if (ReadBool(desc["active"], active, why))
            go->SetActive(active);
        else
            Error(JsonChild(path, "active"), why);
    }
    return go;
}

GameObject* ObjectBuilder::CreateObject(const json& desc, Transform* parent) {
    std::string name = "GameObject";
    // A name of the wrong type leaves the default here; ApplyKeys meets the same key again and
    // reports it.
    if (desc.contains("name") && desc["name"].is_string()) name = desc["name"].get<std::string>();
    GameObject* go = scene_->CreateObject(std::move(name));
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

GameObject* ObjectBuilder::PlaceTemplate(const json& desc, const std::string& path,
                                         Transform* parent) {
    const std::string at = JsonChild(path, "template");
    const json& nameValue = desc["template"];
    if (!nameValue.is_string()) {
        Error(at, "expected a template name, got " + DescribeJson(nameValue));
        return nullptr;
    }
    const std::string name = nameValue.get<std::string>();
    GameObject* original = templates_.Get(name, report_);
    if (!original) {
        ReportMissingTemplate(at, name);
        return nullptr;
    }
    const Transform* from = original->transform();
    GameObject* copy = parent ? Object::Instantiate(original, Vector3(), Quaternion(), parent)
                              : Object::Instantiate(original);
    assert(copy->scene() == scene_);
    // A placement starts from the template's own name and local pose; the keys may change them.
    copy->name = original->name;
    // A parented copy was made with a default position and rotation, so without these lines it
    // would lose the template's pose.
    copy->transform()->SetLocalPosition(from->localPosition());
    copy->transform()->SetLocalRotation(from->localRotation());
    copy->transform()->SetLocalScale(from->localScale());
    return copy;
}

// Each key is handled on its own, so after a bad value the others still apply. Position, rotation
// and scale are read into a local first, which leaves the transform as it was when the value is
// refused.
void ObjectBuilder::ApplyKeys(GameObject& go, const json& desc, const std::string& path) {
    Transform& t = *go.transform();
    for (const auto& [key, value] : desc.items()) {
        const std::string at = JsonChild(path, key);
        std::string why;
        bool ok = true;
        // Known keys without a branch below, such as "components" or "active", pass through with
        // ok still true, because BuildObject deals with them.
        if (!IsObjectKey(key)) {
            Error(at, "unknown key \"" + key +
                          "\"; an object takes name, id, tag, layer, active, position, rotation, "
                          "scale, components, children, and template with overrides");
        } else if (key == "name") {
            ok = ReadString(value, go.name, why);
        } else if (key == "tag") {
            ok = ReadString(value, go.tag, why);
        } else if (key == "layer") {
            ok = ReadLayer(value, go.layer, why);
        } else if (key == "position") {
            Vector3 p;
            if ((ok = ReadPosition(value, p, why))) t.SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q;
            if ((ok = ReadQuaternion(value, q, why))) t.SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s;
            if ((ok = ReadScale(value, s, why))) t.SetLocalScale(s);
        } else if (key == "id") {
            std::string id;
            // Both kinds of bad id are reported right here, and continue skips the general error
            // at the end of the loop.
            if (!(ok = ReadString(value, id, why)) || id.empty()) {
                Error(at, ok ? "an id must not be empty" : why);
                continue;
            }
            // The first object keeps the id. If two objects use "door", "#door" leads to the
            // first, and the second is still built but reported together with the path of the
            // first.
            auto [it, fresh] = ids_.try_emplace(id, Id{Ref<GameObject>(&go), at});
            if (!fresh)
                Error(at, "id \"" + id + "\" is already used at " + it->second.path +
                              "; ids must be unique within a file");
        }
        if (!ok) Error(at, why);
    }
}

// Returns null after reporting the reason, so callers just skip the entry. Both new components and
// overrides pass through here, which is why a Transform is refused in either place.
const TypeInfo* ObjectBuilder::FindComponentType(const std::string& typeName,
                                                 const std::string& path) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->IsA(TypeRegistry::Of<Component>())) {
        Error(path, "unknown component \"" + typeName +
                        "\"; check the spelling, or register the class before loading");
        return nullptr;
    }
    if (type->IsA(TypeRegistry::Of<Transform>())) {
        Error(path, "every object has its Transform; set position, rotation and scale instead");
        return nullptr;
    }
    return type;
}

void ObjectBuilder::AddComponents(GameObject& go, const json& comps, const std::string& path,
                                  bool placed) {
    if (!comps.is_object()) {
        Error(path, "expected an object {\"Type\": {fields}}, got " + DescribeJson(comps));
        return;
    }
    for (const auto& [typeName, fieldValues] : comps.items()) {
        const std::string at = JsonChild(path, typeName);
        const TypeInfo* type = FindComponentType(typeName, at);
        if (!type) continue;
        // Only creation needs a factory. ApplyOverrides has no such test, because it looks for a
        // component that already exists.
        if (!type->create) {
            Error(at, type->name + " is abstract; name one of its concrete classes");
            continue;
        }
        if (placed && go.GetComponent(*type)) {
            Error(at, "the template already gives " + go.name + " a " + type->name +
                          "; set its fields under \"overrides\" instead");
            continue;
        }
        Component* c = go.AddComponent(*type);
        // Object references among the fields are not set yet; they wait in fields_.pending() until
        // ResolveReferences.
        if (c) fields_.ReadFields(*c, fieldValues, at);
    }
}

// Works on two levels, child path and then component type. For {"Arm/Hand": {"Grip": {"force":
// 5}}} it finds Hand below Arm, takes the Grip already there and passes {"force": 5} to
// ReadFields, so fields that are not named keep the template's values. An entry that fails is
// reported and the next one goes on.
void ObjectBuilder::ApplyOverrides(GameObject& instance, const json& overrides,
                                   const std::string& path) {
    if (!overrides.is_object()) {
        Error(path,
              "expected {\"Child/Path\": {\"Type\": {fields}}}, got " + DescribeJson(overrides));
        return;
    }
    for (const auto& [childPath, comps] : overrides.items()) {
        const std::string at = JsonChild(path, childPath);
        GameObject* target = &instance;
        // The leading slash is optional: "/Arm" and "Arm" reach the same child, and both "/" and
        // "" stand for the placed object. The view points into childPath, so no copy is made.
        const std::string_view relative =
            childPath.starts_with('/') ? std::string_view(childPath).substr(1) : childPath;
        if (!relative.empty()) {
            Transform* t = instance.transform()->Find(relative);
            if (!t) {
                Error(at, "the template has no child \"" + childPath +
                              "\"; paths are relative to the placed object, \"\" is the object");
                continue;
            }
            target = t->gameObject();
        }
        if (!comps.is_object()) {
            Error(at, "expected {\"Type\": {fields}}, got " + DescribeJson(comps));
            continue;
        }
        for (const auto& [typeName, fieldValues] : comps.items()) {
            const std::string compAt = JsonChild(at, typeName);
            const TypeInfo* type = FindComponentType(typeName, compAt);
            if (!type) continue;
            Component* c = target->GetComponent(*type);
            if (!c) {
                Error(compAt, target->name + " has no " + type->name +
                                  " to override; add one under \"components\" instead");
                continue;
            }
            fields_.ReadFields(*c, fieldValues, compAt);
        }
    }
}

void ObjectBuilder::BuildChildren(GameObject& go, const json& children, const std::string& path) {
    if (!children.is_array()) {
        Error(path, "expected a list of objects, got " + DescribeJson(children));
        return;
    }
    // A placed template's own children come first; their names were checked in its file.
    Siblings siblings;
    // The names are entered with an empty path, which CheckName reads as "comes from the
    // template". An object that was not placed has no children yet, so the loop adds nothing.
    for (int i = 0; i < go.transform()->childCount(); ++i)
        siblings.try_emplace(go.transform()->GetChild(i)->gameObject()->name);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string at = JsonChild(path, i);
        // A child that could not be built claims no name, so a later sibling may use it without an
        // error.
        if (GameObject* child = BuildObject(children[i], at, go.transform()))
            CheckName(siblings, *child, at);
    }
}

// A duplicate is reported but stays in the tree. The map keeps the first path, so a third object
// of the same name is also compared with the first, not the second.
void ObjectBuilder::CheckName(Siblings& siblings, const GameObject& go, const std::string& path) {
    const auto [first, fresh] = siblings.try_emplace(go.name, path);
    if (!fresh)
        Error(path, "\"" + go.name + "\" is also the name of " +
                        (first->second.empty() ? "a child the template gives it"
                                               : "the object at " + first->second) +
                        "; a path reaches only the first, so give each its own name");
}

// Gives the path a reference would use. In a scene, Leaf under Child under Root gives
// "Root/Child/Leaf". In a template whose root Tank hangs on the holder, Turret below Tank gives
// "Turret" and Tank itself gives "". A null transform gives "" too.
std::string ObjectBuilder::NamePath(const Transform* t) const {
    std::string path;
    for (; t && t != holder_; t = t->parent()) {
        // Scene paths start at a root's name, template paths below the template's root.
        if (holder_ && t->parent() == holder_) break;
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    }
    return path;
}

// Works out the path the object would have had. Without a "name" the template's name stands in,
// and failing that the default CreateObject uses: a placement of "Crate" that fails under Base is
// noted as "Base/Crate".
void ObjectBuilder::NoteUnbuilt(const json& desc, const Transform* parent) {
    std::string name = "GameObject";
    if (desc.contains("name") && desc["name"].is_string())
        name = desc["name"].get<std::string>();
    else if (desc.contains("template") && desc["template"].is_string())
        name = desc["template"].get<std::string>();
    const std::string above = NamePath(parent);
    unbuiltPaths_.push_back(above.empty() ? name : above + "/" + name);
    if (desc.contains("id") && desc["id"].is_string())
        unbuiltIds_.insert(desc["id"].get<std::string>());
}

// The match has to end at a slash or at the end of the path. With "Base/Crate" unbuilt,
// "Base/Crate" and "Base/Crate/Lid" count as inside it, but "Base/Crate2" does not.
bool ObjectBuilder::IntoUnbuilt(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    for (const std::string& unbuilt : unbuiltPaths_)
        if (path.starts_with(unbuilt) &&
            (path.size() == unbuilt.size() || path[unbuilt.size()] == '/'))
            return true;
    return false;
}

// ---- references ------------------------------------------------------------------------

void ObjectBuilder::ResolveReferences() {
    std::vector<PendingRef> pending;
    // The swap empties the reader's list, so a second call does not resolve the same references
    // again.
    pending.swap(fields_.pending());
    for (const PendingRef& p : pending) Resolve(p);
}

GameObject* ObjectBuilder::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // In a template, "" and "/" mean the root, and other paths start below it, without the root's
    // own name.
    if (templateRoot_) {
        if (path.empty()) return templateRoot_.get();
        Transform* t = templateRoot_->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    const auto [rootName, rest] = SplitFirst(path);
    // Roots that share a name are tried in turn: a path with a child part goes on to the next one
    // when the child is not found, while a bare name stops at the first.
    for (const auto& root : scene_->roots()) {
        if (root->name != rootName) continue;
        if (rest.empty()) return root.get();
        if (Transform* t = root->transform()->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

// Finds the target object by template name, id or path, then narrows it to a component if the
// field wants one, and stores the result last. Each failure returns before that, so the storage is
// not written.
void ObjectBuilder::Resolve(const PendingRef& p) {
    const FieldType* type = nullptr;
    void* storage = p.Storage(type);
    // The owner or the list element may have gone since the value was read; there is nothing left
    // to set, and this is no error.
    if (!storage) return;
    const json& v = *p.value;
    GameObject* target = nullptr;
    // Relies on the shape check FieldReader makes before it queues a value: a value without
    // "template" is taken to have "ref", and the names are read as strings without a test.
    if (v.contains("template")) {
        const std::string name = v["template"].get<std::string>();
        target = templates_.Get(name, report_);
        if (!target) return ReportMissingTemplate(JsonChild(p.jsonPath, "template"), name);
    } else {
        const std::string ref = v["ref"].get<std::string>();
        const std::string at = JsonChild(p.jsonPath, "ref");
        // An object that could not be built was reported where it is; what points at it
        // stays empty without a second error.
        if (!ref.empty() && ref.front() == '#') {
            auto it = ids_.find(ref.substr(1));
            if (it != ids_.end()) target = it->second.object.get();
            // The id is known to belong to an object that failed, so the reference is dropped
            // quietly.
            if (!target && unbuiltIds_.count(ref.substr(1))) return;
            if (!target)
                return Error(at, "no object with \"id\": \"" + ref.substr(1) +
                                     "\" in this file; give the object that id");
        } else {
            target = FindByPath(ref);
            if (!target && IntoUnbuilt(ref)) return;
            if (!target)
                return Error(at, "no object at \"" + ref + "\"; " +
                                     (templateRoot_ ? "paths in a template start at its root"
                                                    : "paths start at a root object's name") +
                                     " and names are case-sensitive");
        }
    }
    // Null when the field refers to a game object; otherwise the component type it accepts.
    const TypeInfo* want = type->refTarget();
    if (v.contains("component")) {
        const std::string at = JsonChild(p.jsonPath, "component");
        const std::string typeName = v["component"].get<std::string>();
        const TypeInfo* named = TypeRegistry::Find(typeName);
        if (!want)
            return Error(at, "the field holds an object, not a component; drop \"component\"");
        if (!named || !named->IsA(*want))
            return Error(at, "\"" + typeName + "\" is not a " + want->name +
                                 "; name the field's component type or one derived from it");
        // The named type replaces the field's own, so the lookup below asks for exactly what the
        // data names, for instance a derived class where the field would take its base.
        want = named;
    }
    Object* result = target;
    if (want) {
        result = target->GetComponent(*want);
        if (!result)
            return Error(p.jsonPath, "\"" + target->name + "\" has no " + want->name +
                                         " component; point at an object that has one");
    }
    type->setRef(storage, result);
}

}  // namespace strike
