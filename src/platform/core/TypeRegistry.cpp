/*
 * Looks up type descriptions by name, and fields and methods along a type's chain of base
 * pointers. Searches start at the type itself, so a derived entry hides a base entry of the same
 * name.
 */
#include "platform/core/TypeRegistry.h"

namespace tk {

bool TypeInfo::isA(const TypeInfo& other) const {
    // Compares addresses, not names, which relies on each type having a single TypeInfo.
    for (const TypeInfo* t = this; t; t = t->base) if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::findField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields) if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(n);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

std::map<std::string, TypeInfo*>& TypeRegistry::table() {
    // A function-local static is built on first use, so types registering during static
    // initialisation in other .cpp files find it ready.
    static std::map<std::string, TypeInfo*> t;
    return t;
}

const TypeInfo* TypeRegistry::find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    // Comes out in name order, since the table is a std::map.
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : table()) out.push_back(t);
    return out;
}

} // namespace tk
