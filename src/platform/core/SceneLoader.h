#pragma once
// Builds scene objects from content files (JSON). A scene file is
//   { "objects": [ <object>, ... ] }
// and an object is
//   { "name": "Truck", "tag": "Player", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "prefab": "truck1",                       (optional: content/prefabs/truck1.json)
//     "components": [ { "type": "Player", "enabled": true, "fields": { "Lives": 3 } } ],
//     "children": [ <object>, ... ] }
// A prefab file holds one object. On a prefab instance, listed components whose type the prefab
// root already has set fields on that component; others are added; children are appended.
// Reference fields name objects by path: in a scene file from the scene's roots
// ("Canvas/HUD/Lives"), in a prefab from the prefab's root ("FollowedObject", "." for the root);
// a path starting with '/' is always taken from the scene's roots.
#include <string>

namespace tk {

class Engine;
class Object;

class SceneLoader {
public:
    // Replaces nothing: builds content/scenes/scene<N>.json into the engine and activates it.
    static bool loadScene(Engine& engine, int number, std::string& error);
    static bool loadSceneFile(Engine& engine, const std::string& relativePath, std::string& error);
    // Builds a prefab (content/prefabs/<name>.json) under `parent` (or as a root) and activates it.
    static Object* instantiate(Engine& engine, const std::string& prefab, Object* parent, std::string& error);
};

} // namespace tk
