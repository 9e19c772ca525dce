#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Debug.h"
#include "framework/core/scene/ResourceLoader.h"
#include "framework/core/scene/SingletonComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace detail {

// The folders and the warning limit of every scene loader, whatever its class.
inline constexpr std::string_view FISH_TEMPLATE_ROOT = "Prefabs/ArtAssets/Fish";
inline constexpr std::string_view ROD_TEMPLATE_ROOT = "Prefabs/ArtAssets/Rod";
inline constexpr std::string_view BAIT_TEMPLATE_ROOT = "Prefabs/ArtAssets/Bait";
inline constexpr std::string_view FISH_IMAGE_ROOT = "Images/Fish";
inline constexpr std::string_view ROD_IMAGE_ROOT = "Images/Rod";
inline constexpr std::string_view BAIT_IMAGE_ROOT = "Images/Bait";
inline constexpr std::string_view VOICE_CLIP_ROOT = "Audio/Navigator";
inline constexpr float SLOW_LOAD_WARNING_SECS = 30.0f;

/// One pending load of a scene resource loader.
struct MorvResourceLoadRequest {
    using Callback = std::function<void(const ResourceLoader::ResourcePtr& resource, const std::vector<std::any>& parameters)>;

    ResourceLoader::ResourcePtr resource;
    Callback onResourceReady;
    /// Handed to the callback; the loaders pass the entry to fill.
    std::vector<std::any> callbackParameters;
    /// The callback has run.
    bool done = false;
    /// Unscaled seconds counted by Tick.
    float secsElapsed = 0.0f;
    /// The slow-load warning was given.
    bool warningFlagged = false;

    /// Once the resource is ready or has failed, runs the callback and is done; counts the frame's time.
    void Tick();
};

/// Ends when every request is done, polling once per frame when async (and
/// warning once about a load still pending after the threshold).
Engine::Routine WaitForResources(std::vector<std::shared_ptr<MorvResourceLoadRequest>> requests, bool async);

std::string FishTemplatePath(int fishId);
std::string FishSpritePath(int fishId);
std::string RodTemplatePath(int rodId);
std::string RodSpritePath(int rodId);
std::string BaitTemplatePath(int baitId);
std::string BaitSpritePath(int baitId);
std::string AudioClipPath(std::string_view clipName);

/// The instance of a loaded template, or null (reported) when the id has none.
Engine::SceneObject* InstantiateLoaded(const std::shared_ptr<Engine::TemplateAsset>& asset, std::string_view kind, int id);

} // namespace detail

/// The base of the per-scene resource loaders (one loader class T per scene,
/// reached through T::Instance()). It fetches the template and the sprite of
/// each fish, rod and bait by id and the guide's voice clips by name through
/// the framework's resource cache, keeps them per kind, and sets per kind a
/// "requested" flag once every load is issued and a "finished" flag once all
/// have completed. Asynchronous loading issues one id per frame per kind. A
/// failed load completes like any other and leaves its entry empty.
template <class T>
class MorvResourceLoader : public SingletonComponent<T> {
public:
    using ResourceLoadType = ResourceLoader::ResourceLoadType;
    using ResourceLoadRequest = detail::MorvResourceLoadRequest;
    using ResourceLoadRequestPtr = std::shared_ptr<ResourceLoadRequest>;

    static constexpr std::string_view TEMPLATE_PATH_FISH_ROOT = detail::FISH_TEMPLATE_ROOT;
    static constexpr std::string_view TEMPLATE_PATH_ROD_ROOT = detail::ROD_TEMPLATE_ROOT;
    static constexpr std::string_view TEMPLATE_PATH_BAIT_ROOT = detail::BAIT_TEMPLATE_ROOT;
    static constexpr std::string_view IMAGE_PATH_FISH_ROOT = detail::FISH_IMAGE_ROOT;
    static constexpr std::string_view IMAGE_PATH_ROD_ROOT = detail::ROD_IMAGE_ROOT;
    static constexpr std::string_view IMAGE_PATH_BAIT_ROOT = detail::BAIT_IMAGE_ROOT;
    static constexpr std::string_view AUDIO_CLIP_ROOT = detail::VOICE_CLIP_ROOT;
    static constexpr float ASYNC_LOAD_WARNING_THRESHOLD_SECS = detail::SLOW_LOAD_WARNING_SECS;

    struct FishResource {
        std::shared_ptr<Engine::TemplateAsset> fish;
        std::shared_ptr<Engine::SpriteAsset> sprite;
    };
    struct RodResource {
        std::shared_ptr<Engine::TemplateAsset> rod;
        std::shared_ptr<Engine::SpriteAsset> sprite;
    };
    struct BaitResource {
        std::shared_ptr<Engine::TemplateAsset> bait;
        std::shared_ptr<Engine::SpriteAsset> sprite;
    };
    struct AudioClipResources {
        std::shared_ptr<Platform::AudioClip> audioClip;
    };

    // --- per kind: all loads issued / all complete -------------------------------
    bool fishResourceLoadsRequested = false;
    bool rodResourceLoadsRequested = false;
    bool baitResourceLoadsRequested = false;
    bool autioClipResourceLoadsRequested = false;
    bool fishResourceLoadsFinished = false;
    bool rodResourceLoadsFinished = false;
    bool baitResourceLoadsFinished = false;
    bool autioClipResourceLoadsFinished = false;

    std::map<int, std::shared_ptr<FishResource>> fishResDic;
    std::map<int, std::shared_ptr<RodResource>> rodResDic;
    std::map<int, std::shared_ptr<BaitResource>> baitResDic;
    std::map<std::string, std::shared_ptr<AudioClipResources>, std::less<>> audioClipResourceDictionary;

    /// Every kind the subclass loads has its requested flag.
    virtual bool LoadsRequested() const = 0;
    /// Every kind the subclass loads has its finished flag.
    virtual bool LoadsFinished() const = 0;

    /// Asks the cache for an asset of kind A at path, wrapped with its callback.
    /// Untracked until added to a list that WaitForResourcesRoutine watches.
    template <class A>
    ResourceLoadRequestPtr LoadResource(std::string_view path, ResourceLoadType resourceLoadType, bool async,
                                        ResourceLoadRequest::Callback onResourceReady,
                                        std::vector<std::any> callbackParameters) {
        auto request = std::make_shared<ResourceLoadRequest>();
        ResourceLoader* cache = ResourceLoader::Instance();
        if (cache) {
            request->resource = async ? cache->LoadAsync<A>(path, resourceLoadType) : cache->Load<A>(path, resourceLoadType);
        } else {
            request->resource = std::make_shared<ResourceLoader::Resource>(std::string(path));
            request->resource->failed = true;
        }
        request->onResourceReady = std::move(onResourceReady);
        request->callbackParameters = std::move(callbackParameters);
        return request;
    }

    /// Ends when every request of the list is done.
    Engine::Routine WaitForResourcesRoutine(std::vector<ResourceLoadRequestPtr> requests, bool async) {
        Engine::Routine wait = detail::WaitForResources(std::move(requests), async);
        co_await wait;
    }

    Engine::Routine LoadFishResourcesRoutine(std::vector<int> fishIds, bool async, ResourceLoadType resourceLoadType) {
        std::vector<ResourceLoadRequestPtr> requests;
        for (int id : fishIds) {
            auto entry = std::make_shared<FishResource>();
            requests.push_back(LoadResource<Engine::TemplateAsset>(detail::FishTemplatePath(id), resourceLoadType, async,
                                                                   StoreAsset<FishResource, Engine::TemplateAsset, &FishResource::fish>, {entry}));
            requests.push_back(LoadResource<Engine::SpriteAsset>(detail::FishSpritePath(id), resourceLoadType, async,
                                                                 StoreAsset<FishResource, Engine::SpriteAsset, &FishResource::sprite>, {entry}));
            fishResDic[id] = entry;
            if (async) co_await Engine::NextFrame();
        }
        fishResourceLoadsRequested = true;
        Engine::Routine wait = detail::WaitForResources(std::move(requests), async);
        co_await wait;
        fishResourceLoadsFinished = true;
    }

    Engine::Routine LoadRodResourcesRoutine(std::vector<int> rodIds, bool async, ResourceLoadType resourceLoadType) {
        std::vector<ResourceLoadRequestPtr> requests;
        for (int id : rodIds) {
            auto entry = std::make_shared<RodResource>();
            requests.push_back(LoadResource<Engine::TemplateAsset>(detail::RodTemplatePath(id), resourceLoadType, async,
                                                                   StoreAsset<RodResource, Engine::TemplateAsset, &RodResource::rod>, {entry}));
            requests.push_back(LoadResource<Engine::SpriteAsset>(detail::RodSpritePath(id), resourceLoadType, async,
                                                                 StoreAsset<RodResource, Engine::SpriteAsset, &RodResource::sprite>, {entry}));
            rodResDic[id] = entry;
            if (async) co_await Engine::NextFrame();
        }
        rodResourceLoadsRequested = true;
        Engine::Routine wait = detail::WaitForResources(std::move(requests), async);
        co_await wait;
        rodResourceLoadsFinished = true;
    }

    Engine::Routine LoadBaitResourcesRoutine(std::vector<int> baitIds, bool async, ResourceLoadType resourceLoadType) {
        std::vector<ResourceLoadRequestPtr> requests;
        for (int id : baitIds) {
            auto entry = std::make_shared<BaitResource>();
            requests.push_back(LoadResource<Engine::TemplateAsset>(detail::BaitTemplatePath(id), resourceLoadType, async,
                                                                   StoreAsset<BaitResource, Engine::TemplateAsset, &BaitResource::bait>, {entry}));
            requests.push_back(LoadResource<Engine::SpriteAsset>(detail::BaitSpritePath(id), resourceLoadType, async,
                                                                 StoreAsset<BaitResource, Engine::SpriteAsset, &BaitResource::sprite>, {entry}));
            baitResDic[id] = entry;
            if (async) co_await Engine::NextFrame();
        }
        baitResourceLoadsRequested = true;
        Engine::Routine wait = detail::WaitForResources(std::move(requests), async);
        co_await wait;
        baitResourceLoadsFinished = true;
    }

    Engine::Routine LoadAudioClipResourcesRoutine(std::vector<std::string> audioClipNameList, bool async,
                                                  ResourceLoadType resourceLoadType) {
        std::vector<ResourceLoadRequestPtr> requests;
        for (const std::string& name : audioClipNameList) {
            auto entry = std::make_shared<AudioClipResources>();
            requests.push_back(LoadResource<Platform::AudioClip>(
                detail::AudioClipPath(name), resourceLoadType, async,
                StoreAsset<AudioClipResources, Platform::AudioClip, &AudioClipResources::audioClip>, {entry}));
            audioClipResourceDictionary[name] = entry;
            if (async) co_await Engine::NextFrame();
        }
        autioClipResourceLoadsRequested = true;
        Engine::Routine wait = detail::WaitForResources(std::move(requests), async);
        co_await wait;
        autioClipResourceLoadsFinished = true;
    }

    // --- what the scene uses ------------------------------------------------------
    /// A new copy of the loaded template in the current scene; null (reported) when there is none.
    Engine::SceneObject* InstantiateFishTemplate(int fishId) const {
        return detail::InstantiateLoaded(Find(fishResDic, fishId, &FishResource::fish), "fish", fishId);
    }
    Engine::SceneObject* InstantiateRodTemplate(int rodId) const {
        return detail::InstantiateLoaded(Find(rodResDic, rodId, &RodResource::rod), "rod", rodId);
    }
    Engine::SceneObject* InstantiateBaitTemplate(int baitId) const {
        return detail::InstantiateLoaded(Find(baitResDic, baitId, &BaitResource::bait), "bait", baitId);
    }
    /// The loaded sprite, or null when it failed or was never loaded here.
    std::shared_ptr<Engine::SpriteAsset> GetFishSprite(int fishId) const { return Find(fishResDic, fishId, &FishResource::sprite); }
    std::shared_ptr<Engine::SpriteAsset> GetRodSprite(int rodId) const { return Find(rodResDic, rodId, &RodResource::sprite); }
    std::shared_ptr<Engine::SpriteAsset> GetBaitSprite(int baitId) const { return Find(baitResDic, baitId, &BaitResource::sprite); }
    /// The loaded clip, or null when no clip of that name was loaded here.
    std::shared_ptr<Platform::AudioClip> GetAudioClip(std::string_view name) const {
        const auto it = audioClipResourceDictionary.find(name);
        return it == audioClipResourceDictionary.end() ? nullptr : it->second->audioClip;
    }

private:
    /// A load callback: stores the asset, as kind A, in the entry handed as the first parameter.
    template <class Entry, class A, std::shared_ptr<A> Entry::*field>
    static void StoreAsset(const ResourceLoader::ResourcePtr& resource, const std::vector<std::any>& parameters) {
        if (parameters.empty()) return;
        const auto* entry = std::any_cast<std::shared_ptr<Entry>>(&parameters.front());
        if (!entry || !*entry) return;
        (**entry).*field = resource ? resource->GetAsset<A>() : nullptr;
    }

    template <class Map, class Entry, class A>
    static std::shared_ptr<A> Find(const Map& map, int id, std::shared_ptr<A> Entry::*field) {
        const auto it = map.find(id);
        return it == map.end() ? nullptr : (*it->second).*field;
    }
};

} // namespace ZUNT::VR::Morv
