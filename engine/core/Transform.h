#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. Every GameObject
// has exactly one, created with it. Y up, +Z forward, +X right; angles in degrees.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace strike {

enum class Space { World, Self };

class Transform : public Component {
    STRIKE_TYPE(Transform, Component)

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions ignore scale; vectors include it.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    // Moves this object under `newParent` (null: to its scene's roots). With
    // worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child by name or by a path of names ("Arms/Gun"); null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Makes every child a root object of the scene, keeping its world pose.
    void DetachChildren();

  private:
    friend class GameObject;
    friend class InstantiateHelper;
    friend class EngineContext;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
};

}  // namespace strike
