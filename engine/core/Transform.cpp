/*
 * Keeps each object's pose relative to its parent and works out world values on request by walking
 * up the parent chain, so moving a parent needs no update of its children. World setters convert
 * back into the parent's space before storing. The hierarchy is held twice: parent_ points up,
 * while the owning pointers sit in the parent's children_ or in the scene's roots. SetParent must
 * therefore change both together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace strike {
namespace {
// Divides per axis, with 0 for a zero divisor so that a flattened axis yields no infinity or NaN:
// (4, 6, 8) by (2, 0, 4) gives (2, 0, 2).
Vector3 DivideSafe(const Vector3& a, const Vector3& b) {
    auto div = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing on every store stops rounding errors from building up over repeated rotations.
    localRotation_ = q.normalized();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local, which puts the parent's inverse on the left.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotation, then translation, repeated for each ancestor. Unrotated, at x = 1 with
    // scale 2, a point at x = 3 becomes 1 + 2 * 3 = 7.
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Ancestors are undone first, from the root down, then this object's steps in reverse order: x
    // = 7 gives (7 - 1) / 2 = 3. An axis of zero scale comes back as 0.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return DivideSafe(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                      localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return DivideSafe(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(const Vector3& delta, Space space) {
    // In Self space the delta follows the object's own axes but keeps its length in world units,
    // since TransformDirection leaves scale out.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Rotates the offset from the pivot, then the object itself by the same turn. With the pivot
    // at x = 1, an object at x = 3 turned 180 degrees about Y lands at x = -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as
    // it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* go = gameObject();
    // Without this check the parent chain would form a loop, and the walks up it would never end.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("cannot parent " + go->name + " under its own descendant");
        return;
    }
    // Read before parent_ changes, because these getters go through the current parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // Holds the object between leaving the old list and joining the new one; erasing the list
    // entry would otherwise destroy it.
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& siblings = parent_->gameObject()->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == go) {
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        owned = go->scene_->TakeRoot(go);
    }
    if (!owned) return;

    // Must precede the pose restore below, whose setters convert through the new parent.
    parent_ = newParent;
    if (newParent) {
        newParent->gameObject()->children_.push_back(std::move(owned));
        go->SetSceneRecursive(newParent->gameObject()->scene_);
    } else {
        go->scene_->AddRoot(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 2 under a parent of world scale 4 stores 0.5. An axis on which the parent
        // has scale 0 gets 0, so its world scale is not kept.
        localScale_ = newParent ? DivideSafe(worldScale, newParent->lossyScale()) : worldScale;
    }
    // Comes last, so code run by a change of activation sees the final parent and pose.
    go->RefreshActivation(newParent ? newParent->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children_.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        // Without a slash, substr takes the whole rest. "Arms/Gun" looks for "Arms", then for
        // "Gun" inside it. The first child with a matching name is taken, with no return to a
        // later namesake if the rest of the path fails.
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject()->children_)
            if (child->name == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this object, so a transform counts as a child of itself; a null ancestor gives
    // false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    const auto& list = parent_ ? parent_->gameObject()->children_ : go->scene_->roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return -1;
}

namespace {
// Moves one entry to the front or back, leaving the others in order. The local pointer keeps the
// object alive across the erase, and the loop must end there because the erase invalidates its
// iterator.
void MoveWithin(std::vector<std::unique_ptr<GameObject>>& list, GameObject* go, bool toEnd) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == go) {
            auto owned = std::move(*it);
            list.erase(it);
            if (toEnd)
                list.push_back(std::move(owned));
            else
                list.insert(list.begin(), std::move(owned));
            return;
        }
}
}  // namespace

void Transform::SetAsLastSibling() {
    GameObject* go = gameObject();
    MoveWithin(parent_ ? parent_->gameObject()->children_ : go->scene_->roots_, go, true);
}

void Transform::SetAsFirstSibling() {
    GameObject* go = gameObject();
    MoveWithin(parent_ ? parent_->gameObject()->children_ : go->scene_->roots_, go, false);
}

void Transform::DetachChildren() {
    // Collected first, since each SetParent call removes an entry from children_ and would upset a
    // loop over it. The children join the end of the roots in their existing order.
    std::vector<Transform*> kids;
    for (const auto& c : gameObject()->children_) kids.push_back(c->transform());
    for (Transform* k : kids) k->SetParent(nullptr, true);
}

}  // namespace strike
