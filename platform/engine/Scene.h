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

/// Builds a scene's objects into the world. Objects it creates go into the new
/// scene; that scene is the active one only in single-mode loads (or when no
/// scene was active), so an additive load's builder runs with the previous
/// active scene still active.
using SceneBuilder = std::function<void(World&)>;

} // namespace Engine
