#pragma once
// Reads content values (JSON) into component fields. References to objects and components are
// resolved after the whole scene or prefab exists; errors name the file, object path and field.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tk {

using Json = nlohmann::json;
class Engine;
class Object;
class Component;

// Names of an enum's values as content may spell them.
using EnumNames = std::vector<std::pair<std::string, int>>;

// A picture by content name ("textures/arrow.png" or a built-in such as "white").
struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

// A reference to an object's transform, as content sets it: a path to the object.
struct TransformRef {
    Ref<Object> object;
    explicit operator bool() const { return bool(object); }
    Object* get() const { return object.get(); }
};

class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Reports a problem with the current field; the loader adds file, object path and field name.
    virtual void error(const std::string& problem) = 0;
    // Runs after every object of the file exists (references are resolved here).
    virtual void defer(std::function<void()> fn) = 0;
    // The object at a path ("Canvas/HUD/Lives"), relative to the file's root; null if none.
    virtual Object* findObject(const std::string& path) = 0;
    // The engine the file is loaded into (its mesh library checks mesh names).
    virtual Engine& engine() = 0;
};

template <class T> T* componentOn(Object* o);  // defined in Object.h

template <class T, class Enable = void>
struct FieldReader;

template <>
struct FieldReader<bool> {
    static void read(bool& v, const Json& j, FieldContext& c, const EnumNames&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<long long>() != 0;
        else c.error("expected true or false");
    }
};
// Content numbers are checked against the field's type: a value it cannot hold is an error,
// never a silent wrap-around or an infinity.
inline bool fitsInt(const Json& j) {
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= unsigned(INT_MAX);
    if (!j.is_number_integer()) return false;
    const long long v = j.get<long long>();
    return v >= INT_MIN && v <= INT_MAX;
}
inline bool fitsFloat(const Json& j) { return j.is_number() && std::fabs(j.get<double>()) <= double(FLT_MAX); }

template <>
struct FieldReader<int> {
    static void read(int& v, const Json& j, FieldContext& c, const EnumNames& names) {
        if (j.is_number_integer() && !fitsInt(j)) { c.error("expected an integer from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX)); return; }
        if (j.is_number_integer()) { v = j.get<int>(); return; }
        if (j.is_string()) for (auto& [n, val] : names) if (n == j.get<std::string>()) { v = val; return; }
        c.error(names.empty() ? "expected an integer" : "expected an integer or a known name");
    }
};
template <>
struct FieldReader<float> {
    static void read(float& v, const Json& j, FieldContext& c, const EnumNames&) {
        if (fitsFloat(j)) v = j.get<float>();
        else c.error(j.is_number() ? "expected a number a float can hold (within 3.4e38)" : "expected a number");
    }
};
// A number the game bounds further than its type, such as a time limit: outside [lo, hi] it is
// an error naming the bounds.
inline void readFloatWithin(float& v, const Json& j, FieldContext& c, float lo, float hi) {
    if (j.is_number() && j.get<double>() >= double(lo) && j.get<double>() <= double(hi)) { v = j.get<float>(); return; }
    char bounds[64];
    std::snprintf(bounds, sizeof bounds, "%g to %g", double(lo), double(hi));
    c.error(std::string("expected a number from ") + bounds);
}
template <>
struct FieldReader<std::string> {
    static void read(std::string& v, const Json& j, FieldContext& c, const EnumNames&) {
        if (j.is_string()) v = j.get<std::string>();
        else c.error("expected a string");
    }
};
template <>
struct FieldReader<Sprite> {
    static void read(Sprite& v, const Json& j, FieldContext& c, const EnumNames&) {
        if (j.is_string()) v.name = j.get<std::string>();
        else if (j.is_null()) v.name.clear();
        else c.error("expected a sprite name");
    }
};
template <int N>
inline bool readVector(glm::vec<N, float>& v, const Json& j, FieldContext& c) {
    if (!j.is_array() || j.size() != N) { c.error("expected an array of " + std::to_string(N) + " numbers"); return false; }
    for (int i = 0; i < N; ++i) {
        if (!fitsFloat(j[i])) { c.error("expected an array of " + std::to_string(N) + " numbers (each within 3.4e38)"); return false; }
        v[i] = j[i].get<float>();
    }
    return true;
}
template <int N>
struct FieldReader<glm::vec<N, float>> {
    static void read(glm::vec<N, float>& v, const Json& j, FieldContext& c, const EnumNames&) { readVector<N>(v, j, c); }
};
template <class E>
struct FieldReader<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(E& v, const Json& j, FieldContext& c, const EnumNames& names) {
        int i = static_cast<int>(v);
        FieldReader<int>::read(i, j, c, names);
        v = static_cast<E>(i);
    }
};
template <class T>
struct FieldReader<Ref<T>> {
    static void read(Ref<T>& v, const Json& j, FieldContext& c, const EnumNames&) {
        if (j.is_null()) { v.reset(); return; }
        if (!j.is_string()) { c.error("expected a path to an object"); return; }
        std::string path = j.get<std::string>();
        c.defer([&v, path, &c] {
            Object* o = c.findObject(path);
            if (!o) { c.error("broken reference: no object at \"" + path + "\""); return; }
            if constexpr (std::is_same_v<T, Object>) v.reset(o);
            else {
                T* comp = componentOn<T>(o);
                if (!comp) { c.error("broken reference: \"" + path + "\" has no " + T::staticType().name); return; }
                v.reset(comp);
            }
        });
    }
};
template <class T>
struct FieldReader<std::vector<T>> {
    static void read(std::vector<T>& v, const Json& j, FieldContext& c, const EnumNames& names) {
        if (!j.is_array()) { c.error("expected an array"); return; }
        v.clear();
        v.resize(j.size()); // sized once: deferred references keep pointing at their element
        for (size_t i = 0; i < j.size(); ++i) FieldReader<T>::read(v[i], j[i], c, names);
    }
};

} // namespace tk
