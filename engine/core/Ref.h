#pragma once
// Non-owning handle to an engine Object. Tests false once the object is destroyed, so
// "skip what is missing" is a plain `if (ref)`.
//
// Dereferencing an empty or dead Ref (`->`, `*`) is a programming error: debug and
// sanitizer builds stop at once with the handle's type named; release builds return null.
// Never turn a Ref into a raw pointer that is kept across a `co_await` or a frame: the
// object may be destroyed meanwhile, and only the Ref knows.
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

namespace strike {

#if !defined(NDEBUG) || defined(STRIKE_CHECKED_REFS)
inline constexpr bool kCheckedRefs = true;
#else
inline constexpr bool kCheckedRefs = false;
#endif

[[noreturn]] void FailDeadRef(std::string_view typeName);

class RefBase {
  public:
    Object* object() const { return handle_ ? handle_->target : nullptr; }
    void ResetObject(Object* obj) { handle_ = obj ? obj->handle() : nullptr; }

  protected:
    RefBase() = default;
    explicit RefBase(Object* obj) { ResetObject(obj); }
    std::shared_ptr<ObjectHandle> handle_;
};

template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : RefBase(ToObject(obj)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : RefBase(ToObject(other.get())) {}

    T* get() const {
        Object* o = object();
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return object() != nullptr; }
    operator T*() const { return get(); }

    Ref& operator=(T* obj) {
        ResetObject(ToObject(obj));
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        handle_.reset();
        return *this;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T* Checked() const {
        T* p = get();
        if constexpr (kCheckedRefs) {
            if (!p) {
                if constexpr (requires { T::TypeName; })
                    FailDeadRef(T::TypeName);
                else
                    FailDeadRef("Object");
            }
        }
        return p;
    }
    static Object* ToObject(T* obj) { return obj ? static_cast<Object*>(obj) : nullptr; }
};

}  // namespace strike
