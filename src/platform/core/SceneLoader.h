// Scene and template files. An object is written as
//   {"name": "Canvas", "tag": "Untagged", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z] or a number,
//    "components": [{"type": "MainMenu", "LevelPanel": {"ref": "Canvas/Levels"}}],
//    "children": [ ...objects... ]}
// or as a template instance with overrides:
//   {"template": "ragdoll/stickman", "name": "Player", "position": [0, 2],
//    "overrides": {"Head": {"active": false, "components": {"BodyParts": {"Hits": 3}}}},
//    "components": [ ...added behaviours... ], "children": [ ...added objects... ]}
// A scene file is {"objects": [...]}; a template file is one object. References are paths
// from the top of the file: a root's name first in a scene, the root's children in a template.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace sy {

class Assets;
class Scene;
class SceneObject;

// Both throw LoadError ("file: /pointer: what") and leave nothing half-built behind.
std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, const std::string& name, int buildIndex,
                                     Assets& assets);
std::unique_ptr<SceneObject> loadTemplateFile(const std::filesystem::path& file, Assets& assets);

}  // namespace sy
