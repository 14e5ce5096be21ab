// Deep copy of a hierarchy. Registered fields are copied; references that point into the
// copied hierarchy are re-pointed to the copies, references outside are kept.
#include <unordered_map>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace strike {

// Works in two passes, because a field may refer to an object that is cloned later in the walk.
// CloneTree builds the whole copy and records original-to-copy pairs in the map; Remap then
// rewrites references from the finished map.
class InstantiateHelper {
  public:
    using Map = std::unordered_map<const Object*, Object*>;

    // Copies src and, by recursion, its children in order. The returned root has no parent link
    // yet: the caller sets it and takes ownership.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, EngineContext& engine,
                                                 Scene* scene, Map& map) {
        std::unique_ptr<GameObject> copy(new GameObject(engine, scene, src.name));
        copy->tag = src.tag;
        copy->layer = src.layer;
        copy->activeSelf_ = src.activeSelf_;
        // The new object already has its transform, so the local pose is written into it and the
        // component loop skips the source's transform.
        Transform* t = copy->transform_;
        t->localPosition_ = src.transform_->localPosition_;
        t->localRotation_ = src.transform_->localRotation_;
        t->localScale_ = src.transform_->localScale_;
        map[&src] = copy.get();
        map[src.transform_] = t;

        for (const auto& comp : src.components_) {
            // A destroyed component gets no copy and no map entry, so a copied reference to it
            // keeps pointing at the original.
            if (comp.get() == src.transform_ || comp->destroyed_) continue;
            const TypeInfo& type = comp->type();
            if (!type.create) continue;
            Component* c = copy->Adopt(type.create());
            // Reference fields copied here still name the originals until Remap runs.
            type.ForEachField(
                [&](const FieldInfo& f) { f.type->copy(f.access(c), f.access(comp.get())); });
            map[comp.get()] = c;
        }
        for (const auto& child : src.children_) {
            auto childCopy = CloneTree(*child, engine, scene, map);
            childCopy->transform_->parent_ = t;
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    }

    static void Remap(GameObject& copy, const Map& map) {
        for (const auto& c : copy.components_) {
            c->type().ForEachField([&](const FieldInfo& f) {
                if (f.type->HoldsRefs()) RemapValue(*f.type, f.access(c.get()), map);
            });
        }
        for (const auto& child : copy.children_) Remap(*child, map);
    }

    // Recurses through containers down to single references. A list holding a cloned child and an
    // outside object ends up with the child's copy and the same outside object.
    static void RemapValue(const FieldType& type, void* value, const Map& map) {
        if (type.kind == FieldKind::Ref) {
            auto it = map.find(type.getRef(value));
            if (it != map.end()) type.setRef(value, it->second);
            return;
        }
        if (!type.element) return;
        const std::size_t n = type.size(value);
        for (std::size_t i = 0; i < n; ++i) RemapValue(*type.element, type.at(value, i), map);
    }

    // A null position or rotation keeps the local value copied from the original.
    static GameObject* Run(GameObject* original, const Vector3* position,
                           const Quaternion* rotation, Transform* parent) {
        if (!original) return nullptr;
        EngineContext& engine = original->engine();
        Scene* scene = parent ? parent->gameObject()->scene() : &engine.creationScene();
        Map map;
        // Activation is held until the copy is remapped, attached and placed. Each path past this
        // point must reach ReleaseActivation.
        engine.HoldActivation();
        std::unique_ptr<GameObject> copy = CloneTree(*original, engine, scene, map);
        Remap(*copy, map);
        // Taken before ownership moves to the parent or scene, since copy is empty afterwards.
        GameObject* root = copy.get();
        root->name += "(Clone)";  // so Find tells a copy from its template
        if (parent) {
            root->transform_->parent_ = parent;
            // Attaching after cloning has finished lets parent lie inside the original without the
            // copy being walked as one of its children.
            parent->gameObject()->children_.push_back(std::move(copy));
        } else {
            scene->AddRoot(std::move(copy));
        }
        if (position) root->transform_->SetPosition(*position);
        if (rotation) root->transform_->SetRotation(*rotation);
        // A copy without a parent counts as being under an active one.
        root->RefreshActivation(parent ? parent->gameObject()->activeInHierarchy() : true);
        engine.ReleaseActivation();
        return root;
    }
};

// Keeps the local pose, not the world pose: an original at local x 1 under a parent at x 5 gives a
// root at x 1.
GameObject* Object::Instantiate(GameObject* original) {
    return InstantiateHelper::Run(original, nullptr, nullptr, nullptr);
}

GameObject* Object::Instantiate(GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return InstantiateHelper::Run(original, &position, &rotation, parent);
}

}  // namespace strike
