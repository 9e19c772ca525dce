#pragma once

#include <functional>
#include <string>

namespace Engine {

class World;

enum class LoadSceneMode { Single, Additive };

/// A loaded scene. The run-long scene (objects kept across loads) is never unloaded.
struct Scene {
    std::string name;
    int handle = 0;
    bool isLoaded = false;
    bool runLong = false;
};

/// Builds a scene's objects into the world; runs with the new scene active.
using SceneBuilder = std::function<void(World&)>;

} // namespace Engine
