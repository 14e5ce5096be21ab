#include "engine/core/GameObject.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace strike {

GameObject::GameObject(EngineContext& engine, Scene* scene, std::string objName)
    : name(std::move(objName)), engine_(&engine), scene_(scene) {
    id_ = engine.NewInstanceID();
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    Adopt(std::move(t));
}

Component* GameObject::Adopt(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    c->id_ = engine_->NewInstanceID();
    return components_.emplace_back(std::move(c)).get();
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string objName) {
    return EngineContext::Current().creationScene().CreateObject(std::move(objName));
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    GameObject* parent = parentObject();
    RefreshActivation(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::RefreshActivation(bool parentActive) {
    const bool nowActive = parentActive && activeSelf_ && !destroyed_;
    if (nowActive != activeInHierarchy_) {
        activeInHierarchy_ = nowActive;
        // Index loops: hooks may add components or children while we walk.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (nowActive) {
                engine_->ActivateComponent(c);
            } else if (c->type().IsA(TypeRegistry::Of<Behaviour>())) {
                auto* b = static_cast<Behaviour*>(c);
                engine_->StopRoutines(b, {});
                engine_->ComponentDeactivated(b);
            }
            if (activeInHierarchy_ != nowActive) return;  // a hook flipped us back
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActivation(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("cannot add " + type.name + " to " + name + ": it is abstract");
        return nullptr;
    }
    if (type.IsA(TypeRegistry::Of<Transform>())) {
        Log::Error("cannot add a second Transform to " + name);
        return nullptr;
    }
    Component* c = Adopt(type.create());
    if (activeInHierarchy_) engine_->ActivateComponent(c);
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    return type ? GetComponent(*type) : nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    CollectInChildren(type, includeInactive, [&](Component* c) {
        if (!found) found = c;
    });
    return found;
}

void GameObject::CollectInChildren(const TypeInfo& type, bool includeInactive,
                                   const std::function<void(Component*)>& fn) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type().IsA(type)) fn(c.get());
    for (const auto& child : children_) child->CollectInChildren(type, includeInactive, fn);
}

int GameObject::DeliverMessage(std::string_view method, const std::any& arg) {
    if (!activeInHierarchy_ || destroyed_) return 0;
    int receivers = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        const MethodInfo* m = c->type().FindMethod(method);
        if (!m) continue;
        ++receivers;
        if (m->takesArgument && !arg.has_value()) {
            Log::Error("message " + std::string(method) + " to " + name + " needs an argument");
            continue;
        }
        if (!m->call(c, arg))
            Log::Error("message " + std::string(method) + " to " + name +
                       ": argument of the wrong type");
    }
    return receivers;
}

namespace {
void ReportNoReceiver(std::string_view method, const std::string& target, SendMessageOptions opts) {
    if (opts == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + std::string(method) + " has no receiver on " + target);
}
}  // namespace

void GameObject::SendMessage(std::string_view method, std::any arg, SendMessageOptions opts) {
    if (DeliverMessage(method, arg) == 0) ReportNoReceiver(method, name, opts);
}

void GameObject::SendMessageUpwards(std::string_view method, std::any arg,
                                    SendMessageOptions opts) {
    int receivers = 0;
    for (GameObject* g = this; g; g = g->parentObject())
        receivers += g->DeliverMessage(method, arg);
    if (receivers == 0) ReportNoReceiver(method, name, opts);
}

void GameObject::BroadcastMessage(std::string_view method, std::any arg, SendMessageOptions opts) {
    int receivers = 0;
    std::function<void(GameObject*)> visit = [&](GameObject* g) {
        receivers += g->DeliverMessage(method, arg);
        for (std::size_t i = 0; i < g->children_.size(); ++i) visit(g->children_[i].get());
    };
    visit(this);
    if (receivers == 0) ReportNoReceiver(method, name, opts);
}

namespace {
GameObject* FindByName(GameObject* g, std::string_view name) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name == name) return g;
    for (const auto& c : g->children())
        if (GameObject* f = FindByName(c.get(), name)) return f;
    return nullptr;
}

template <class Fn>
void ForEachLiveScene(Fn fn) {
    EngineContext& e = EngineContext::Current();
    fn(e.activeScene());
    fn(e.persistentScene());
}

void CollectTagged(GameObject* g, std::string_view tag, std::vector<GameObject*>& out) {
    if (!g->activeInHierarchy()) return;
    if (g->tag == tag) out.push_back(g);
    for (const auto& c : g->children()) CollectTagged(c.get(), tag, out);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    std::string_view path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    ForEachLiveScene([&](Scene& scene) {
        for (const auto& root : scene.roots()) {
            if (found) return;
            if (!isPath) {
                found = FindByName(root.get(), path);
                continue;
            }
            std::size_t slash = path.find('/');
            if (root->name != path.substr(0, slash)) continue;
            Transform* t = root->transform()->Find(path.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    auto all = FindGameObjectsWithTag(t);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    ForEachLiveScene([&](Scene& scene) {
        for (const auto& root : scene.roots()) CollectTagged(root.get(), t, out);
    });
    return out;
}

}  // namespace strike
