/*
 * Binds names used in content to C++ members. The first call of a type's staticType() runs
 * define(), which fills a TypeInfo, has tkDescribe add fields and methods through a TypeBuilder,
 * and enters it in the table; later calls return the same object. The builder wraps member
 * pointers in functions taking a plain Component&, and these cast back to T without a check, so an
 * entry may be used only on a T or a type derived from it.
 */
#pragma once
// The per-type registry: content fields, methods by name (buttons, messages, delayed calls) and
// which frame steps a component type uses. Every component class declares TK_COMPONENT in its body
// and describes itself once with TK_REGISTER in its .cpp.
#include "platform/core/Arg.h"
#include "platform/core/FieldReader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace tk {

class Component;

// Frame steps a type overrides; the engine calls only these.
enum StepMask : unsigned {
    // One bit each, so that steps can hold any mix: update plus GUI is 1 | 4 = 5.
    kStepUpdate = 1, kStepLateUpdate = 2, kStepGUI = 4, kStepFocus = 8,
};

// argKind tells which argument the method takes; call itself accepts another kind and then falls
// back to a zero or empty value.
struct MethodInfo {
    enum class ArgKind { None, Int, Float, Vec3, String } argKind = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, FieldContext&)> read;
};

struct TypeInfo {
    std::string name;
    // Null only for the root type, whose Super is itself.
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types
    unsigned steps = 0;
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;

    bool isA(const TypeInfo& other) const;
    // A field or method of this type or of a base type.
    const FieldInfo* findField(const std::string& n) const;
    const MethodInfo* findMethod(const std::string& n) const;
};

class TypeRegistry {
public:
    static const TypeInfo* find(const std::string& name);
    static std::vector<const TypeInfo*> all();
    template <class T, class Describe>
    static const TypeInfo& define(const char* name, Describe describe);

private:
    static std::map<std::string, TypeInfo*>& table();
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A content field. Enums read numbers, or names from the optional table.
    template <class M>
    TypeBuilder& field(const std::string& name, M T::*member, EnumNames names = {}) {
        // Member pointer and names are captured by value, because the function outlives this
        // short-lived builder. Fields are appended, so a name described twice is in the list
        // twice.
        info_.fields.push_back({name, [member, names](Component& c, const Json& j, FieldContext& ctx) {
                                    FieldReader<M>::read(static_cast<T&>(c).*member, j, ctx, names);
                                }});
        return *this;
    }
    // A number field content must give within [lo, hi].
    TypeBuilder& field(const std::string& name, float T::*member, float lo, float hi) {
        info_.fields.push_back({name, [member, lo, hi](Component& c, const Json& j, FieldContext& ctx) {
                                    readFloatWithin(static_cast<T&>(c).*member, j, ctx, lo, hi);
                                }});
        return *this;
    }
    // A field read through a setter (for properties).
    template <class V>
    TypeBuilder& property(const std::string& name, void (T::*setter)(V)) {
        using Plain = std::remove_cvref_t<V>;
        // The value is read into a local first, as a setter may take a const reference and offers
        // no member to read into. The setter runs even if the reader leaves v untouched, and then
        // gets the value-initialised default.
        info_.fields.push_back({name, [setter](Component& c, const Json& j, FieldContext& ctx) {
                                    Plain v{};
                                    FieldReader<Plain>::read(v, j, ctx, {});
                                    (static_cast<T&>(c).*setter)(v);
                                }});
        return *this;
    }

    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        // Assignment replaces: a second method or overload described under the same name leaves
        // only the last one.
        info_.methods[name] = {MethodInfo::ArgKind::None,
                               [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(int)) {
        // Only an int is taken: a float 2.5 is not rounded but arrives as 0.
        info_.methods[name] = {MethodInfo::ArgKind::Int, [fn](Component& c, const Arg& a) {
                                   (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
                               }};
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(float)) {
        // An int is widened, so 3 arrives as 3.0f; other kinds give 0.
        info_.methods[name] = {MethodInfo::ArgKind::Float, [fn](Component& c, const Arg& a) {
                                   float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                                             : std::holds_alternative<int>(a) ? float(std::get<int>(a)) : 0.0f;
                                   (static_cast<T&>(c).*fn)(v);
                               }};
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(Vec3)) {
        info_.methods[name] = {MethodInfo::ArgKind::Vec3, [fn](Component& c, const Arg& a) {
                                   (static_cast<T&>(c).*fn)(std::holds_alternative<Vec3>(a) ? std::get<Vec3>(a) : Vec3(0));
                               }};
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
        info_.methods[name] = {MethodInfo::ArgKind::String, [fn](Component& c, const Arg& a) {
                                   // Must outlive the call, since fn gets a reference; as a const
                                   // lvalue it also lets the choice below bind without copying the
                                   // string.
                                   static const std::string empty;
                                   (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
                               }};
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace detail {
// Declared ahead of define(), which calls them. Being constexpr, and so inline, they need their
// definition in each .cpp that uses TK_REGISTER.
template <class T> constexpr bool overridesUpdate();
template <class T> constexpr bool overridesLateUpdate();
template <class T> constexpr bool overridesGUI();
template <class T> constexpr bool overridesFocus();
} // namespace detail

template <class T, class Describe>
const TypeInfo& TypeRegistry::define(const char* name, Describe describe) {
    auto* info = new TypeInfo; // lives for the whole run, like the type itself
    info->name = name;
    // Asking for the base registers it first, whatever order the .cpp files start up in. The root
    // must be left out: its staticType() would re-enter its own unfinished static initialisation.
    if constexpr (!std::is_same_v<T, typename T::Super>) info->base = &T::Super::staticType();
    // For an abstract type, or one without a default constructor, create stays empty; calling an
    // empty std::function throws, so test it first.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    auto step = [](bool used, StepMask s) { return used ? unsigned(s) : 0u; };
    info->steps = step(detail::overridesUpdate<T>(), kStepUpdate) | step(detail::overridesLateUpdate<T>(), kStepLateUpdate) |
                  step(detail::overridesGUI<T>(), kStepGUI) | step(detail::overridesFocus<T>(), kStepFocus);
    TypeBuilder<T> builder(*info);
    describe(builder);
    // Entered last, once the description is complete. A second type with the same name would take
    // over the entry.
    table()[name] = info;
    return *info;
}

} // namespace tk

// In the class body: the type's registry entry and its base class.
#define TK_COMPONENT(Type, Base)                                                  \
public:                                                                           \
    using Super = Base;                                                           \
    static const ::tk::TypeInfo& staticType();                                    \
    const ::tk::TypeInfo& typeInfo() const override { return staticType(); }      \
    static void tkDescribe(::tk::TypeBuilder<Type>& t);                           \
                                                                                  \
private:

// In the .cpp: describes the type's fields and methods, and registers it at start-up.
#define TK_REGISTER(Type)                                                          \
    const ::tk::TypeInfo& Type::staticType() {                                     \
        static const ::tk::TypeInfo& info =                                        \
            ::tk::TypeRegistry::define<Type>(#Type, &Type::tkDescribe);            \
        return info;                                                               \
    }                                                                              \
    [[maybe_unused]] static const bool tkRegistered_##Type = (Type::staticType(), true); \
    void Type::tkDescribe([[maybe_unused]] ::tk::TypeBuilder<Type>& t)
