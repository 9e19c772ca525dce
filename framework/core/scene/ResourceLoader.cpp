/*
 * Keeps loaded resources in three maps, one per lifetime, and answers a request from them before
 * loading anything new. A new entry goes into its map at once, while a background routine may
 * still be filling it, so later requests for the path share the same load. After a single-mode
 * scene load, the scene loader's callback moves preloaded entries into the temporary map.
 * Unloading removes entries from the maps only; shared pointers held elsewhere keep them alive.
 */
#include "framework/core/scene/ResourceLoader.h"

#include "framework/core/scene/SceneLoader.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

void ResourceLoader::OnCreate() {
    if (SceneLoader* loader = SceneLoader::Instance())
        loader->AddOnSceneLoadedDelegate(this, "ResourceLoader.OnSceneLoaded", [this] { OnSceneLoaded(); });
}

void ResourceLoader::OnSceneLoaded() { TransferPreloadedResources(); }

ResourceLoader::ResourcePtr ResourceLoader::LoadResource(std::string_view pathView, ResourceLoadType type, bool async,
                                                         Caster cast) {
    const std::string path(pathView);
    switch (type) {
    case ResourceLoadType::Temporary: {
        // Persistent is searched first, so a temporary request for such a path makes no second
        // entry, and the result outlives the next scene change.
        if (auto it = persistentResources.find(path); it != persistentResources.end()) {
            DEBUG_LOG_INFO("Temporary Resource {0} is already loaded as persistent; reusing", path);
            return it->second;
        }
        if (auto it = preloadedResources.find(path); it != preloadedResources.end()) {
            DEBUG_LOG_INFO("Temporary Resource {0} was preloaded; moving to temporary and reusing", path);
            // If the path is already temporary, try_emplace keeps that older entry and the
            // preloaded one is dropped. The return value is therefore read back from the map,
            // which also avoids using the iterator after its erase.
            temporaryResources.try_emplace(path, it->second);
            preloadedResources.erase(it);
            return temporaryResources.at(path);
        }
        if (auto it = temporaryResources.find(path); it != temporaryResources.end()) {
            DEBUG_LOG_INFO("Temporary Resource {0} is already loaded; reusing", path);
            return it->second;
        }
        ResourcePtr entry = LoadNew(path, async, cast);
        // Failed entries are stored as well, so asking again returns the same failure until the
        // path is unloaded.
        temporaryResources.emplace(path, entry);
        return entry;
    }
    case ResourceLoadType::Persistent: {
        // This only warns. The temporary entry stays where it is, and the path may end up with a
        // separate persistent entry that survives when the temporary one is cleared.
        if (temporaryResources.contains(path))
            DEBUG_LOG_WARNING("Persistent Resource {0} has already been loaded as temporary!", path);
        if (auto it = preloadedResources.find(path); it != preloadedResources.end()) {
            DEBUG_LOG_WARNING("Persistent Resource {0} was preloaded; moving to persistent and reusing", path);
            persistentResources.try_emplace(path, it->second);
            preloadedResources.erase(it);
            return persistentResources.at(path);
        }
        if (auto it = persistentResources.find(path); it != persistentResources.end()) {
            DEBUG_LOG_INFO("Persistent Resource {0} is already loaded; reusing", path);
            return it->second;
        }
        ResourcePtr entry = LoadNew(path, async, cast);
        persistentResources.emplace(path, entry);
        return entry;
    }
    case ResourceLoadType::Preloaded: {
        // A persistent entry already outlives the coming scene change, so it serves the request
        // without a preloaded copy.
        if (auto it = persistentResources.find(path); it != persistentResources.end()) {
            DEBUG_LOG_WARNING("Preloaded Resource {0} has already been loaded persistent!", path);
            return it->second;
        }
        if (temporaryResources.contains(path))
            DEBUG_LOG_WARNING("Preloaded Resource {0} is being loaded as both preloaded and temporary!", path);
        if (auto it = preloadedResources.find(path); it != preloadedResources.end()) {
            DEBUG_LOG_INFO("Preloaded Resource {0} is already loaded; reusing", path);
            return it->second;
        }
        ResourcePtr entry = LoadNew(path, async, cast);
        preloadedResources.emplace(path, entry);
        return entry;
    }
    }
    // Reached only with a value outside the enum, since each case returns. The failed entry is not
    // cached, and callers get an object to inspect instead of null.
    DEBUG_LOG_ERROR("Unknown resource load type {0} for {1}", static_cast<int>(type), path);
    auto entry = std::make_shared<Resource>(path);
    entry->failed = true;
    return entry;
}

ResourceLoader::ResourcePtr ResourceLoader::LoadNew(const std::string& path, bool async, Caster cast) {
    auto entry = std::make_shared<Resource>(path);
    if (async) {
        // The routine shares the entry with the caller and fills it in place, so whoever holds the
        // pointer sees the flags change.
        StartRoutine(LoadAsyncRoutine(entry, cast));
        return entry;
    }
    // The cast gives null for an asset of the wrong kind, so a wrong type is handled exactly like
    // a missing asset.
    std::shared_ptr<Engine::Asset> asset = cast(GetWorld().resources.Load(path));
    if (!asset) {
        DEBUG_LOG_ERROR("Failed to load resource (sync)! {0}", path);
        entry->failed = true;
    } else {
        entry->asset = std::move(asset);
        entry->isReady = true;
    }
    return entry;
}

// Both parameters are taken by value because the coroutine outlives the call. Its own pointer
// keeps the entry alive even if the path is unloaded while the request is running.
Engine::Routine ResourceLoader::LoadAsyncRoutine(ResourcePtr entry, Caster cast) {
    std::shared_ptr<Engine::ResourceRequest> request = GetWorld().resources.LoadAsync(entry->path);
    while (!request->IsDone()) co_await Engine::NextFrame();
    std::shared_ptr<Engine::Asset> asset = cast(request->asset);
    if (!asset) {
        DEBUG_LOG_ERROR("Failed to load resource (async)! {0}", entry->path);
        entry->failed = true;
    } else {
        entry->asset = std::move(asset);
        entry->isReady = true;
    }
}

void ResourceLoader::Unload(std::string_view pathView) {
    const std::string path(pathView);
    if (persistentResources.erase(path)) DEBUG_LOG_INFO("Unloading Persistent Resource {0}", path);
    if (temporaryResources.erase(path)) DEBUG_LOG_INFO("Unloading Temporary Resource {0}", path);
    if (preloadedResources.erase(path)) DEBUG_LOG_INFO("Unloading Preloaded Resource {0}", path);
}

void ResourceLoader::UnloadTemporaryResources() { temporaryResources.clear(); }
void ResourceLoader::UnloadPersistentResources() { persistentResources.clear(); }
void ResourceLoader::UnloadPreloadedResources() { preloadedResources.clear(); }

void ResourceLoader::TransferPreloadedResources() {
    for (auto& [path, entry] : preloadedResources) {
        // A path that is already temporary keeps its entry there; the preloaded one then loses its
        // place in the cache when the map is cleared below.
        temporaryResources.try_emplace(path, entry);
        DEBUG_LOG_INFO("Moving Preloaded Reource {0} to temporary resources", path);
    }
    preloadedResources.clear();
}

void ResourceLoader::UnloadAll() {
    UnloadPersistentResources();
    UnloadTemporaryResources();
    UnloadPreloadedResources();
    // Must come last: the map entries own their assets through shared pointers, so before the
    // clearing those assets would still be in use.
    GetWorld().resources.UnloadUnused();
}

} // namespace ZUNT::VR
