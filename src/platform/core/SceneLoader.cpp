/*
 * Turns JSON content files into live objects in two passes, and keeps the result only if the whole
 * file is free of errors. buildFile first walks the JSON recursively, creating objects, components
 * and nested prefabs, while work handed to FileContext::defer piles up in the shared Build. That
 * work runs once every object exists, and only then are the new roots activated. Problems are
 * collected along the way instead of stopping at the first, and a single one causes the new roots
 * to be destroyed again.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/ContentFile.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"

#include <map>
#include <sstream>

namespace tk {

namespace {

// Where the loader is: file, object path, component and field, for messages.
struct Location {
    std::string file;
    std::string object;
    std::string field;
    // Object and field are joined with a dot, so file "scenes/scene1.json", object "Truck" and
    // field "tag" give "scenes/scene1.json: Truck.tag". Without an object the field follows the
    // file name directly.
    std::string text() const {
        std::string s = file;
        if (!object.empty()) s += ": " + object;
        if (!field.empty()) s += (object.empty() ? ": " : ".") + field;
        return s;
    }
};

class Build;

// Field context of one file (a scene, or one prefab instance).
class FileContext : public FieldContext {
public:
    FileContext(Build& b, std::string file, Object* root) : root_(root), build_(b), file_(std::move(file)) {}
    void error(const std::string& problem) override;
    void defer(std::function<void()> fn) override;
    Object* findObject(const std::string& path) override;
    Engine& engine() override;
    Location loc;
    // Stays null for a scene file. For a prefab it is set only after the whole object tree has
    // been built, so a lookup relative to the prefab's root works in deferred calls but not while
    // its fields are being read.
    Object* root_;
    const std::string& file() const { return file_; }

private:
    Build& build_;
    std::string file_;
};

class Build {
public:
    explicit Build(Engine& e) : engine(e) {}
    Engine& engine;
    std::vector<std::string> errors;
    std::vector<std::pair<Location, std::function<void()>>> deferred;
    // Held by pointer so that a context keeps its address when the vector grows: object() goes on
    // using its reference after the recursion has added contexts for inner prefabs.
    std::vector<std::unique_ptr<FileContext>> contexts;
    // Parsed files by relative path, so a prefab used many times is parsed once. Callers walk a
    // returned Json while further files are added, which works because a std::map never moves its
    // elements.
    std::map<std::string, Json> files;
    int depth = 0;   // prefabs inside prefabs
    int nesting = 0; // objects inside objects, prefabs included
    static constexpr int kMaxNesting = 64;

    // Stops recording at 20 messages. Dropping the rest cannot turn a failed build into a success,
    // since the list is not empty by then.
    void fail(const Location& l, const std::string& problem) {
        if (errors.size() < 20) errors.push_back(l.text() + ": " + problem);
    }

    // Returns null after recording the error. A failure is not cached, so a broken prefab named
    // twice is read, and reported, twice.
    const Json* readFile(const std::string& rel) {
        auto it = files.find(rel);
        if (it != files.end()) return &it->second;
        std::string text, readError;
        if (!readContentFile(engine.contentDir() / rel, text, readError)) {
            errors.push_back(rel + ": cannot read the file");
            return nullptr;
        }
        Json j;
        std::string problem;
        if (!parseJson(text, j, problem)) {
            errors.push_back(rel + ":" + problem);
            return nullptr;
        }
        return &files.emplace(rel, std::move(j)).first->second;
    }

    Object* object(const Json& desc, Object* parent, FileContext& ctx, const std::string& path);
    void components(const Json& list, Object& o, FileContext& ctx, const std::string& path, bool mergeWithExisting);
    void fields(const Json& f, Component& c, FileContext& ctx, const std::string& where);
    void transform(const Json& desc, Object& o, FileContext& ctx, const std::string& path);

    // Must run after the object pass, so that a reference can name an object that stands later in
    // the file.
    void runDeferred() {
        for (size_t i = 0; i < deferred.size(); ++i) {
            Location l = deferred[i].first;
            // The context of the deferred call carries its location for errors.
            currentDeferred = &l;
            deferred[i].second();
        }
        currentDeferred = nullptr;
    }
    Location* currentDeferred = nullptr;
};

void FileContext::error(const std::string& problem) {
    // In the deferred pass loc still holds the last place the object pass visited, so the location
    // saved with the call is used instead.
    build_.fail(build_.currentDeferred ? *build_.currentDeferred : loc, problem);
}
// The location is copied now because loc is overwritten as soon as the next field is read.
void FileContext::defer(std::function<void()> fn) { build_.deferred.emplace_back(loc, std::move(fn)); }
Engine& FileContext::engine() { return build_.engine; }

Object* FileContext::findObject(const std::string& path) {
    if (!path.empty() && path[0] == '/') return build_.engine.findObject(path.substr(1));
    if (root_) {
        if (path.empty() || path == ".") return root_;
        return root_->find(path);
    }
    return build_.engine.findObject(path);
}

void Build::transform(const Json& desc, Object& o, FileContext& ctx, const std::string& path) {
    // Returns false for a missing key as well as for a bad vector, and the setter is then skipped.
    // A prefab instance thus keeps the prefab's own value for whatever it does not list.
    auto vec = [&](const char* key, Vec3& out) {
        if (!desc.contains(key)) return false;
        ctx.loc = {ctx.file(), path, key};
        return readVector<3>(out, desc[key], ctx);
    };
    Vec3 v;
    if (vec("position", v)) o.transform.setLocalPosition(v);
    if (vec("rotation", v)) o.transform.setLocalEulerAngles(v);
    if (vec("scale", v)) o.transform.setLocalScale(v);
}

void Build::fields(const Json& f, Component& c, FileContext& ctx, const std::string& where) {
    if (!f.is_object()) { fail({ctx.file(), where, "fields"}, "expected an object"); return; }
    for (auto it = f.begin(); it != f.end(); ++it) {
        // Set before the lookup and the read, so errors from both name this field, for example
        // "Truck/components[0](Player).fields.Lives".
        ctx.loc = {ctx.file(), where, "fields." + it.key()};
        const FieldInfo* fi = c.typeInfo().findField(it.key());
        if (!fi) { ctx.error("unknown field of " + c.typeInfo().name); continue; }
        fi->read(c, it.value(), ctx);
    }
}

void Build::components(const Json& list, Object& o, FileContext& ctx, const std::string& path, bool merge) {
    if (!list.is_array()) { fail({ctx.file(), path, "components"}, "expected an array"); return; }
    // A bad entry is reported and skipped, and the loop goes on, so one load can show several
    // mistakes.
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        const std::string where = path + "/components[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            fail({ctx.file(), where, "type"}, "expected a component type name");
            continue;
        }
        const std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::find(typeName);
        if (!type) { fail({ctx.file(), where, "type"}, "unknown component type \"" + typeName + "\""); continue; }
        if (!type->create) { fail({ctx.file(), where, "type"}, "\"" + typeName + "\" cannot be placed on an object"); continue; }
        Component* c = merge ? o.getComponent(*type) : nullptr;
        // Only an exact type name counts as a match. If the lookup yields a component of another
        // type, it is left alone and a new one is added.
        if (c && c->typeInfo().name != typeName) c = nullptr;
        if (!c) c = o.addComponent(*type);
        if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean()) c->setEnabled(cj["enabled"].get<bool>());
            else fail({ctx.file(), where, "enabled"}, "expected true or false");
        }
        if (cj.contains("fields")) fields(cj["fields"], *c, ctx, where + "(" + typeName + ")");
    }
}

Object* Build::object(const Json& desc, Object* parent, FileContext& ctx, const std::string& parentPath) {
    if (!desc.is_object()) { fail({ctx.file(), parentPath, ""}, "expected an object description"); return nullptr; }
    // Objects are built by recursion: a bound on the nesting keeps a bad file from exhausting the stack.
    if (nesting >= kMaxNesting) {
        fail({ctx.file(), parentPath, "children"}, "objects nest deeper than " + std::to_string(kMaxNesting));
        return nullptr;
    }
    // Lowers the count on every way out, including the early returns below.
    struct Nested {
        int& n;
        explicit Nested(int& v) : n(++v) {}
        ~Nested() { --n; }
    } nested(nesting);
    // A name that is not a string counts as missing: a plain object is then refused, while a
    // prefab instance keeps the name from its prefab.
    std::string name = desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    Object* o = nullptr;
    if (desc.contains("prefab")) {
        if (!desc["prefab"].is_string()) { fail({ctx.file(), path, "prefab"}, "expected a prefab name"); return nullptr; }
        // Catches a prefab that includes itself, directly or through others. Depth 0 to 16 passes,
        // so 17 prefabs can be open inside one another.
        if (depth > 16) { fail({ctx.file(), path, "prefab"}, "prefabs nest too deeply (a prefab includes itself?)"); return nullptr; }
        const std::string rel = "prefabs/" + desc["prefab"].get<std::string>() + ".json";
        const Json* pj = readFile(rel);
        if (!pj) { fail({ctx.file(), path, "prefab"}, "cannot load prefab \"" + rel + "\""); return nullptr; }
        auto pctx = std::make_unique<FileContext>(*this, rel, nullptr);
        FileContext& pc = *pctx;
        contexts.push_back(std::move(pctx));
        ++depth;
        // The prefab is built with its own context and an empty path, so its messages name the
        // prefab file and start at its root. Its root goes straight under the parent, with no
        // extra object between.
        o = object(*pj, parent, pc, "");
        --depth;
        if (!o) return nullptr;
        pc.root_ = o;
        if (!name.empty()) o->name = name;
    } else {
        if (name.empty()) { fail({ctx.file(), parentPath, "name"}, "every object needs a name"); return nullptr; }
        o = engine.createObject(name, parent);
    }
    // From here on both kinds of object are treated alike. For an instance these values come after
    // the prefab's own and so override them.
    if (desc.contains("tag")) {
        if (desc["tag"].is_string()) o->tag = desc["tag"].get<std::string>();
        else fail({ctx.file(), path, "tag"}, "expected a string");
    }
    if (desc.contains("active")) {
        if (desc["active"].is_boolean()) o->setActive(desc["active"].get<bool>());
        else fail({ctx.file(), path, "active"}, "expected true or false");
    }
    transform(desc, *o, ctx, path);
    if (desc.contains("components")) components(desc["components"], *o, ctx, path, desc.contains("prefab"));
    if (desc.contains("children")) {
        const Json& ch = desc["children"];
        // A null result needs no handling here, because the child has already recorded an error
        // that fails the whole build.
        if (!ch.is_array()) fail({ctx.file(), path, "children"}, "expected an array");
        else for (auto& c : ch) object(c, o, ctx, path);
    }
    // A misspelt key such as "postion" is an error and fails the file, instead of being silently
    // ignored. "comment" is accepted and has no effect.
    static const char* known[] = {"name", "tag", "active", "position", "rotation", "scale", "prefab", "components", "children", "comment"};
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) fail({ctx.file(), path, it.key()}, "unknown key");
    }
    return o;
}

std::string joined(const std::vector<std::string>& errors) {
    std::string s;
    for (auto& e : errors) s += (s.empty() ? "" : "\n") + e;
    return s;
}

// Builds the file's objects, resolves references, then wakes the new objects.
bool buildFile(Engine& engine, const std::string& rel, Object* parent, bool singleObject, Object** made, std::string& error) {
    Build b(engine);
    std::vector<Object*> newRoots;
    {
        // Covers both the object pass and the deferred calls, and ends before anything is
        // destroyed or activated.
        Engine::BuildScope scope(engine);
        const Json* j = b.readFile(rel);
        if (j) {
            auto ctx = std::make_unique<FileContext>(b, rel, nullptr);
            FileContext& c = *ctx;
            b.contexts.push_back(std::move(ctx));
            if (singleObject) {
                auto pctx = std::make_unique<FileContext>(b, rel, nullptr);
                FileContext& pc = *pctx;
                b.contexts.push_back(std::move(pctx));
                Object* o = b.object(*j, parent, pc, "");
                // The root must be known before runDeferred, or paths in the prefab would be
                // looked up from the scene's roots.
                if (o) { pc.root_ = o; newRoots.push_back(o); }
            } else if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
                b.errors.push_back(rel + ": expected { \"objects\": [ ... ] }");
            } else {
                for (auto& desc : (*j)["objects"]) if (Object* o = b.object(desc, parent, c, "")) newRoots.push_back(o);
            }
            // Runs even if the object pass found errors, so bad references are reported in the
            // same load.
            b.runDeferred();
        }
    }
    if (!b.errors.empty()) {
        error = joined(b.errors);
        // object() returns each object it has created, even when parts of it were wrong, so
        // everything made is one of these roots or lies below one.
        for (Object* o : newRoots) engine.destroy(o);
        return false;
    }
    // Written only on success. A scene with an empty "objects" array is a success with no roots.
    if (made) *made = newRoots.empty() ? nullptr : newRoots.front();
    for (Object* o : newRoots) {
        Ref<Object> ref(o);
        if (ref) engine.activateTree(*o);
    }
    return true;
}

} // namespace

bool SceneLoader::loadScene(Engine& engine, int number, std::string& error) {
    // Number 3 gives "scenes/scene3.json", relative to the engine's content folder.
    return loadSceneFile(engine, "scenes/scene" + std::to_string(number) + ".json", error);
}

bool SceneLoader::loadSceneFile(Engine& engine, const std::string& rel, std::string& error) {
    return buildFile(engine, rel, nullptr, false, nullptr, error);
}

Object* SceneLoader::instantiate(Engine& engine, const std::string& prefab, Object* parent, std::string& error) {
    Object* made = nullptr;
    // On failure the result is null and error holds the messages, one per line.
    if (!buildFile(engine, "prefabs/" + prefab + ".json", parent, true, &made, error)) return nullptr;
    return made;
}

} // namespace tk
