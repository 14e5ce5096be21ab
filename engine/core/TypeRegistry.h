#pragma once
// Reflection for component classes. Each class registers once, in
//   static void Reflect(TypeBuilder<Class>& b)
// its fields (what scene data may set and what Instantiate copies and re-points), its
// methods callable by name (named messages, delayed calls, button bindings) and its named
// timed sequences. The registry serves the scene loader, Instantiate, SendMessage, Invoke,
// StartCoroutine("Name") and the data linter.
#include <any>
#include <array>
#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/ValueRange.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace strike {

class Component;
class GameObject;
class TypeInfo;

// Declares a component class to the registry. Put it first in the class body; it leaves
// the access at `public:`. `Self` names the class inside its own Reflect.
#define STRIKE_TYPE(Class, BaseClass)                    \
  public:                                                \
    using Self = Class;                                  \
    using Super = BaseClass;                             \
    static constexpr std::string_view TypeName = #Class; \
    static unsigned HookMask() {                         \
        return ::strike::HookMaskOf<Class>();            \
    }                                                    \
    const ::strike::TypeInfo& type() const override {    \
        return ::strike::TypeRegistry::Of<Class>();      \
    }

// Registers plain fields under their member names, inside Reflect:
//   STRIKE_FIELDS(b, hitPoints, maximumHitPoints, painSound);
// Renamed, dotted or constrained fields keep the explicit `b.Field("name", &T::m)` form.
#define STRIKE_FIELDS(builder, ...) \
    (builder) STRIKE_DETAIL_EXPAND(STRIKE_DETAIL_FIELDS(__VA_ARGS__))
#define STRIKE_DETAIL_FIELD(member) .Field(#member, &Self::member)
#define STRIKE_DETAIL_FIELDS(member, ...) \
    STRIKE_DETAIL_FIELD(member)           \
    __VA_OPT__(STRIKE_DETAIL_FIELDS_AGAIN STRIKE_DETAIL_PARENS(__VA_ARGS__))
#define STRIKE_DETAIL_FIELDS_AGAIN() STRIKE_DETAIL_FIELDS
#define STRIKE_DETAIL_PARENS ()
// Rescans the expansion enough times for a list of up to 256 fields.
#define STRIKE_DETAIL_EXPAND(...) \
    STRIKE_DETAIL_EXPAND4(        \
        STRIKE_DETAIL_EXPAND4(STRIKE_DETAIL_EXPAND4(STRIKE_DETAIL_EXPAND4(__VA_ARGS__))))
#define STRIKE_DETAIL_EXPAND4(...) \
    STRIKE_DETAIL_EXPAND3(         \
        STRIKE_DETAIL_EXPAND3(STRIKE_DETAIL_EXPAND3(STRIKE_DETAIL_EXPAND3(__VA_ARGS__))))
#define STRIKE_DETAIL_EXPAND3(...) \
    STRIKE_DETAIL_EXPAND2(         \
        STRIKE_DETAIL_EXPAND2(STRIKE_DETAIL_EXPAND2(STRIKE_DETAIL_EXPAND2(__VA_ARGS__))))
#define STRIKE_DETAIL_EXPAND2(...) \
    STRIKE_DETAIL_EXPAND1(         \
        STRIKE_DETAIL_EXPAND1(STRIKE_DETAIL_EXPAND1(STRIKE_DETAIL_EXPAND1(__VA_ARGS__))))
#define STRIKE_DETAIL_EXPAND1(...) __VA_ARGS__

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Enum,
    LayerMask,
    Ref,    // Ref<GameObject> (objects and templates) or Ref<SomeComponent>
    Asset,  // Asset<T>, resolved by name through the asset registry
    List,   // std::vector<element>
    Array,  // std::array<element, N>
};

using EnumTable = std::vector<std::pair<std::string, int>>;

// Specialise to give an enum field readable names in scene data:
//   template <> struct EnumNames<PressMode> { static EnumTable Get() { return {...}; } };
template <class E>
struct EnumNames;

// What a field's C++ type is, and type-erased operations on storage of that type.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::string label;                   // "float", "Ref<AI>", "list<Ref<GameObject>>"
    const FieldType* element = nullptr;  // List and Array
    std::size_t arraySize = 0;

    void (*copy)(void* dst, const void* src) = nullptr;

    // Ref: the component type it must point at; null for a GameObject.
    const TypeInfo* (*refTarget)() = nullptr;
    Object* (*getRef)(const void* field) = nullptr;
    void (*setRef)(void* field, Object* target) = nullptr;

    // Enum
    EnumTable enumNames;
    int (*getEnum)(const void* field) = nullptr;
    void (*setEnum)(void* field, int value) = nullptr;

    // Asset
    std::string assetType;
    void (*setAsset)(void* field, std::shared_ptr<void> asset, std::string name) = nullptr;
    std::string (*assetName)(const void* field) = nullptr;

    // List and Array
    std::size_t (*size)(const void* field) = nullptr;
    void (*resize)(void* field, std::size_t n) = nullptr;  // List only
    void* (*at)(void* field, std::size_t i) = nullptr;

    // True when storage of this type may hold object references (directly or in elements).
    bool HoldsRefs() const;
};

template <class F>
struct FieldTraits;  // defined below for every supported field type

template <class F>
const FieldType& FieldTypeOf() {
    static const FieldType t = FieldTraits<F>::Make();
    return t;
}

struct FieldInfo {
    std::string name;
    const FieldType* type;
    std::function<void*(Component*)> access;
    // Numbers scene data may give it (each component of a vector, each element of a list).
    std::optional<ValueRange> range = std::nullopt;
};

// Method callable by name with an optional argument. An argument given to a method that
// takes none is ignored; a missing argument for one that needs it is an error.
struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    // Returns false (and calls nothing) when the argument cannot be converted.
    std::function<bool(Component*, const std::any& arg)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component*)> start;
};

enum HookBits : unsigned {
    kHookAwake = 1u << 0,
    kHookOnEnable = 1u << 1,
    kHookStart = 1u << 2,
    kHookUpdate = 1u << 3,
    kHookFixedUpdate = 1u << 4,
    kHookLateUpdate = 1u << 5,
    kHookOnDisable = 1u << 6,
    kHookOnDestroy = 1u << 7,
    kHookOnGUI = 1u << 8,
};

class TypeInfo {
  public:
    std::string name;
    const TypeInfo* base = nullptr;
    unsigned hooks = 0;  // HookBits of the hooks this class (or a base below Behaviour) overrides
    bool abstract = false;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types

    std::vector<FieldInfo> fields;  // own fields only; see ForEachField
    std::vector<MethodInfo> methods;
    std::vector<RoutineInfo> routines;

    bool IsA(const TypeInfo& other) const;
    bool Overrides(unsigned hookBit) const { return (hooks & hookBit) != 0; }
    // Fields of the whole chain, base first.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    const RoutineInfo* FindRoutine(std::string_view routineName) const;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Field(std::string_view name, F B::*member) {
        info_.fields.push_back(
            FieldInfo{std::string(name), &FieldTypeOf<F>(),
                      [member](Component* c) -> void* { return &(static_cast<T*>(c)->*member); }});
        return *this;
    }

    // A member of a plain struct the component holds (a camera's viewport rect, a renderer's
    // material): scene data sets it and Instantiate copies it like a field of its own.
    template <class F, class S, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Field(std::string_view name, S B::*outer,
                                                        F S::*inner) {
        info_.fields.push_back(
            FieldInfo{std::string(name), &FieldTypeOf<F>(), [outer, inner](Component* c) -> void* {
                          return &((static_cast<T*>(c)->*outer).*inner);
                      }});
        return *this;
    }

    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Method(std::string_view name, void (B::*fn)()) {
        info_.methods.push_back(
            MethodInfo{std::string(name), false, [fn](Component* c, const std::any&) {
                           (static_cast<T*>(c)->*fn)();
                           return true;
                       }});
        return *this;
    }

    template <class B, class A>
    requires std::is_base_of_v<B, T> TypeBuilder& Method(std::string_view name, void (B::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.methods.push_back(
            MethodInfo{std::string(name), true, [fn](Component* c, const std::any& arg) {
                           Arg value;
                           if (!ConvertArgument(arg, value)) return false;
                           (static_cast<T*>(c)->*fn)(value);
                           return true;
                       }});
        return *this;
    }

    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Sequence(std::string_view name,
                                                           strike::Routine (B::*fn)()) {
        info_.routines.push_back(RoutineInfo{
            std::string(name), [fn](Component* c) { return (static_cast<T*>(c)->*fn)(); }});
        return *this;
    }

    // Bounds on the field registered just before: scene data outside them is an error, and
    // the component's own repair of bad values should use the same ValueRange.
    TypeBuilder& Range(const ValueRange& range) {
        assert(!info_.fields.empty() && "Range bounds the Field registered before it");
        info_.fields.back().range = range;
        return *this;
    }
    TypeBuilder& Positive() { return Range(ValueRange::Positive()); }

  private:
    template <class Arg>
    static bool ConvertArgument(const std::any& arg, Arg& out) {
        if (const Arg* exact = std::any_cast<Arg>(&arg)) {
            out = *exact;
            return true;
        }
        if constexpr (std::is_arithmetic_v<Arg>) {
            if (auto* i = std::any_cast<int>(&arg)) return out = static_cast<Arg>(*i), true;
            if (auto* f = std::any_cast<float>(&arg)) return out = static_cast<Arg>(*f), true;
            if (auto* d = std::any_cast<double>(&arg)) return out = static_cast<Arg>(*d), true;
            if (auto* b = std::any_cast<bool>(&arg)) return out = static_cast<Arg>(*b), true;
        }
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::any_cast<const char*>(&arg)) return out = *s, true;
        }
        return false;
    }

    TypeInfo& info_;
};

class TypeRegistry {
  public:
    // The TypeInfo of T, registering T (and its bases) on first use.
    template <class T>
    static const TypeInfo& Of() {
        static const TypeInfo& info = Register<T>();
        return info;
    }
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();

  private:
    template <class T>
    static const TypeInfo& Register();
    static TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
};

// Which lifecycle hooks T overrides; defined in Behaviour.h, used through STRIKE_TYPE.
template <class T>
unsigned HookMaskOf();

template <class T>
const TypeInfo& TypeRegistry::Register() {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(T::TypeName);
    if constexpr (!std::is_same_v<typename T::Super, T>) info->base = &Of<typename T::Super>();
    info->hooks = T::HookMask();
    info->abstract = std::is_abstract_v<T> || !std::is_default_constructible_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(*info);
    if constexpr (requires { T::Reflect(builder); }) {
        // Only the class's own Reflect, not one inherited from its base.
        if constexpr (std::is_same_v<decltype(&T::Reflect), void (*)(TypeBuilder<T>&)>)
            T::Reflect(builder);
    }
    return Insert(std::move(info));
}

// ---- field traits ----------------------------------------------------------------------

template <class F>
FieldType PlainField(FieldKind kind, std::string label) {
    FieldType t;
    t.kind = kind;
    t.label = std::move(label);
    t.copy = [](void* d, const void* s) { *static_cast<F*>(d) = *static_cast<const F*>(s); };
    return t;
}

template <>
struct FieldTraits<bool> {
    static FieldType Make() { return PlainField<bool>(FieldKind::Bool, "bool"); }
};
template <>
struct FieldTraits<int> {
    static FieldType Make() { return PlainField<int>(FieldKind::Int, "int"); }
};
template <>
struct FieldTraits<float> {
    static FieldType Make() { return PlainField<float>(FieldKind::Float, "float"); }
};
template <>
struct FieldTraits<std::string> {
    static FieldType Make() { return PlainField<std::string>(FieldKind::String, "string"); }
};
template <>
struct FieldTraits<Vector2> {
    static FieldType Make() { return PlainField<Vector2>(FieldKind::Vector2, "Vector2"); }
};
template <>
struct FieldTraits<Vector3> {
    static FieldType Make() { return PlainField<Vector3>(FieldKind::Vector3, "Vector3"); }
};
template <>
struct FieldTraits<Quaternion> {
    static FieldType Make() { return PlainField<Quaternion>(FieldKind::Quaternion, "Quaternion"); }
};
template <>
struct FieldTraits<Color> {
    static FieldType Make() { return PlainField<Color>(FieldKind::Color, "Color"); }
};
template <>
struct FieldTraits<LayerMask> {
    static FieldType Make() { return PlainField<LayerMask>(FieldKind::LayerMask, "LayerMask"); }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static FieldType Make() {
        FieldType t = PlainField<E>(FieldKind::Enum, "enum");
        if constexpr (requires { EnumNames<E>::Get(); }) t.enumNames = EnumNames<E>::Get();
        t.getEnum = [](const void* f) { return static_cast<int>(*static_cast<const E*>(f)); };
        t.setEnum = [](void* f, int v) { *static_cast<E*>(f) = static_cast<E>(v); };
        return t;
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static FieldType Make() {
        FieldType t = PlainField<Ref<T>>(FieldKind::Ref, "Ref<" + TargetName() + ">");
        t.refTarget = []() -> const TypeInfo* {
            if constexpr (std::is_same_v<T, GameObject>)
                return nullptr;
            else
                return &TypeRegistry::Of<T>();
        };
        t.getRef = [](const void* f) { return static_cast<const Ref<T>*>(f)->object(); };
        t.setRef = [](void* f, Object* o) { static_cast<Ref<T>*>(f)->ResetObject(o); };
        return t;
    }
    static std::string TargetName() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "GameObject";
        else
            return std::string(T::TypeName);
    }
};

template <class T>
struct FieldTraits<Asset<T>> {
    static FieldType Make() {
        FieldType t =
            PlainField<Asset<T>>(FieldKind::Asset, "Asset<" + std::string(T::AssetType) + ">");
        t.assetType = std::string(T::AssetType);
        t.setAsset = [](void* f, std::shared_ptr<void> a, std::string name) {
            *static_cast<Asset<T>*>(f) = Asset<T>(std::static_pointer_cast<T>(a), std::move(name));
        };
        t.assetName = [](const void* f) { return static_cast<const Asset<T>*>(f)->name; };
        return t;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static FieldType Make() {
        const FieldType& elem = FieldTypeOf<E>();
        FieldType t = PlainField<std::vector<E>>(FieldKind::List, "list<" + elem.label + ">");
        t.element = &elem;
        t.size = [](const void* f) { return static_cast<const std::vector<E>*>(f)->size(); };
        t.resize = [](void* f, std::size_t n) { static_cast<std::vector<E>*>(f)->resize(n); };
        t.at = [](void* f, std::size_t i) -> void* {
            return &(*static_cast<std::vector<E>*>(f))[i];
        };
        return t;
    }
};

template <class E, std::size_t N>
struct FieldTraits<std::array<E, N>> {
    static FieldType Make() {
        const FieldType& elem = FieldTypeOf<E>();
        FieldType t = PlainField<std::array<E, N>>(
            FieldKind::Array, "array<" + elem.label + "," + std::to_string(N) + ">");
        t.element = &elem;
        t.arraySize = N;
        t.size = [](const void*) { return N; };
        t.at = [](void* f, std::size_t i) -> void* {
            return &(*static_cast<std::array<E, N>*>(f))[i];
        };
        return t;
    }
};

}  // namespace strike
