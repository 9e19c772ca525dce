#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/scene/PersistentSingletonComponent.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR {

/// The one cache of packaged resources. Every entry is held under a lifetime:
/// temporary (dropped when the next scene change begins), persistent (kept)
/// or preloaded (loaded ahead of a change, temporary once the next scene has
/// loaded). A path can be held by two lifetimes as two separate entries.
class ResourceLoader : public PersistentSingletonComponent<ResourceLoader> {
public:
    enum class ResourceLoadType { Temporary = 0, Persistent = 1, Preloaded = 2 };

    /// One cache entry, shared between the cache and every caller that asked
    /// for its path. Pending while neither flag is set; exactly one becomes
    /// set when loading ends.
    class Resource {
    public:
        explicit Resource(std::string path) : path(std::move(path)) {}

        std::shared_ptr<Engine::Asset> asset;
        std::string path;
        bool isReady = false;
        bool failed = false;

        /// The asset as a T, or null when it is unset or of another kind.
        template <class T>
        std::shared_ptr<T> GetAsset() const {
            return std::dynamic_pointer_cast<T>(asset);
        }
    };
    using ResourcePtr = std::shared_ptr<Resource>;
    using ResourceMap = std::unordered_map<std::string, ResourcePtr>;

    /// Loads at once (an entry already pending from a background load stays pending).
    template <class T = Engine::Asset>
    ResourcePtr Load(std::string_view path, ResourceLoadType resourceLoadType) {
        return LoadResource(path, resourceLoadType, false, &CastTo<T>);
    }
    /// Returns the entry pending; it becomes ready or failed on a later frame.
    template <class T = Engine::Asset>
    ResourcePtr LoadAsync(std::string_view path, ResourceLoadType resourceLoadType) {
        return LoadResource(path, resourceLoadType, true, &CastTo<T>);
    }

    /// Removes the path from every map that holds it. Callers keep the entries they hold.
    void Unload(std::string_view path);
    void UnloadTemporaryResources();
    void UnloadPersistentResources();
    void UnloadPreloadedResources();
    /// Moves every preloaded entry to the temporary map (unless that path is already temporary).
    void TransferPreloadedResources();
    /// Empties every map, then lets the engine drop the assets nothing uses any more.
    void UnloadAll();

    const ResourceMap& PersistentResources() const { return persistentResources; }
    const ResourceMap& TemporaryResources() const { return temporaryResources; }
    const ResourceMap& PreloadedResources() const { return preloadedResources; }

protected:
    void OnCreate() override;

private:
    using Caster = std::shared_ptr<Engine::Asset> (*)(std::shared_ptr<Engine::Asset>);
    template <class T>
    static std::shared_ptr<Engine::Asset> CastTo(std::shared_ptr<Engine::Asset> asset) {
        return std::dynamic_pointer_cast<T>(std::move(asset));
    }

    ResourcePtr LoadResource(std::string_view path, ResourceLoadType type, bool async, Caster cast);
    ResourcePtr LoadNew(const std::string& path, bool async, Caster cast);
    Engine::Routine LoadAsyncRoutine(ResourcePtr entry, Caster cast);
    void OnSceneLoaded();

    ResourceMap persistentResources;
    ResourceMap temporaryResources;
    ResourceMap preloadedResources;
};

} // namespace ZUNT::VR
