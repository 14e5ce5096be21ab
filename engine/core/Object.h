#pragma once
// Base of everything a scene holds. An Object is owned by its scene (GameObjects) or by
// its GameObject (Components); others hold it through Ref<T>, which tests false once the
// object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace strike {

class Object;
class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// Shared by every Ref to one object; the object clears `target` in its destructor.
struct ObjectHandle {
    Object* target = nullptr;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
    // Unique within the object's engine, counted from 1 per engine, so objects made in one
    // engine never shift the ids of another's; 0 until the object joins a GameObject.
    std::uint64_t GetInstanceID() const { return id_; }

    // Destroys at the end of the current frame's update phase (after LateUpdate), or after
    // `delay` seconds of game time. A GameObject takes its children and components with it;
    // a Component is removed from its GameObject. Destroying twice is harmless.
    static void Destroy(Object* obj, float delay = 0.0f);
    // Keeps a root GameObject (or the object of a component, when it is a root) alive across
    // scene loads; anything else is a warning.
    static void DontDestroyOnLoad(Object* obj);

    // Deep copy of a hierarchy into the active scene; references inside the copied
    // hierarchy point to the copies, references outside stay.
    static GameObject* Instantiate(GameObject* original);
    static GameObject* Instantiate(GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

  private:
    friend class GameObject;  // numbers itself and the components it takes
    std::shared_ptr<ObjectHandle> handle_;
    std::uint64_t id_ = 0;
};

}  // namespace strike
