#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

class World;
class SceneObject;
class Transform;

/// A loaded resource. Kinds are told apart with dynamic casts: a texture is not a sprite.
class Asset {
public:
    virtual ~Asset() = default;
    std::string path;
    /// The last path segment: the name the asset was authored under.
    std::string Name() const;
};

/// Raw text: data tables, plain texts.
class TextAsset : public Asset {
public:
    std::string text;
};

/// Builds an object tree; registered in code under a resource path.
using TemplateBuilder = std::function<SceneObject*(World&)>;

class TemplateAsset : public Asset {
public:
    TemplateBuilder builder;
};

class TextureAsset : public Asset {
public:
    int width = 0;
    int height = 0;
    std::string format = "RGBA32";
};

class SpriteAsset : public Asset {
public:
    std::string texture;  ///< path of the texture the sprite cuts from
    int width = 0;
    int height = 0;
    Vector2 pivot{0.5f, 0.5f};
};

class FontAsset : public Asset {
public:
    std::string family;
    int size = 0;
};

/// Packaged resources, found by path without extension under the resources root
/// and then under the generated root (files the build makes, such as voice
/// clips), plus the templates registered in code. Per world; the file cache is too.
///
/// File kinds by extension (the table is in ResourceFileKinds.cpp): ".txt",
/// ".json", ".bytes" give a TextAsset; ".texture.json" a Texture2D;
/// ".sprite.json" and ".font.json" descriptors; ".wav" an AudioClip.
class Resources {
public:
    explicit Resources(World& world);

    // --- the package on disk (shared by every world) --------------------
    static void SetRoot(std::string directory);
    static const std::string& Root();
    /// The second root, read after the package root; empty reads none.
    static void SetGeneratedRoot(std::string directory);
    static const std::string& GeneratedRoot();
    /// The text of a packaged text resource, or nothing when it does not exist.
    static std::optional<std::string> LoadText(std::string_view path);
    /// Whether a file resource with that path exists (any known extension).
    static bool FileExists(std::string_view path);
    /// Rejects paths that could leave the package: absolute, "..", backslashes, NUL.
    static bool IsSafePath(std::string_view path);

    // --- templates --------------------------------------------------------
    /// A path is registered once: a second registration is logged as an error and the first builder stays.
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;

    // --- loading ------------------------------------------------------------
    /// A template or file asset by path, or null (no crash) when missing.
    std::shared_ptr<Asset> Load(std::string_view path);
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    bool Exists(std::string_view path) const;
    /// Completes on a later frame.
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    /// Drops cached file assets (as unloading unused assets would).
    void UnloadUnused();

    /// Advances background loads; called by the world once per frame.
    void Update();

private:
    World& world;
    std::unordered_map<std::string, std::shared_ptr<TemplateAsset>> templates;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
    struct Pending {
        std::shared_ptr<ResourceRequest> request;
        std::string path;
        long long readyFrame;
    };
    std::vector<Pending> pending;
};

} // namespace Engine
