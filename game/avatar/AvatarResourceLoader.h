#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/scene/ResourceLoader.h"
#include "game/avatar/AvatarFace.h"
#include "game/foundation/scene/MorvResourceLoader.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// Fetches avatar item resources by item id for the scene: the avatar base
/// template, and per item its models, thumbnail, face textures or flag picture.
/// Everything that builds or shows an avatar reads them from here after loading.
///
/// Items with two resources (covers and cover accessories: model and thumbnail;
/// hands: left and right hand; hair: back and front) are kept as two-slot sets,
/// the others (face bases, face accessories, flags) as single entries. The
/// requests and their wait are the scene loaders' own.
class AvatarResourceLoader : public MorvResourceLoader<AvatarResourceLoader> {
public:
    using ResourcePtr = ResourceLoader::ResourcePtr;
    using ResourceSet = std::array<ResourcePtr, 2>;

    static constexpr std::string_view TEMPLATE_RESOURCE_PATH = "Prefabs/Avatar/";
    static constexpr std::string_view THUMBNAIL_TEXTURE_RESOURCE_PATH = "Images/Avatar/Thumbnails/";
    static constexpr std::string_view FACE_TEXTURE_RESOURCE_PATH = "Images/Avatar/Face/";
    static constexpr std::string_view FLAG_TEXTURE_RESOURCE_PATH = "Images/Avatar/Flag/";

    // --- paths built from item ids (empty for an id that names no item of the kind) ---
    /// "Prefabs/Avatar/Avatar".
    static std::string GetAvatarBaseTemplatePath();
    /// A cover's or cover accessory's model: "Prefabs/Avatar/Cover/Cover100001".
    static std::string GetModelPath(int itemId);
    /// A cover's or cover accessory's thumbnail: "Images/Avatar/Thumbnails/Cover100001".
    static std::string GetThumbnailPath(int itemId);
    /// "Prefabs/Avatar/Hands/Hands110001/HandL" (left) or ".../HandR".
    static std::string GetHandPath(int handsId, bool left);
    /// A face base's or face accessory's texture: "Images/Avatar/Face/Base/Base131001".
    static std::string GetFaceTexturePath(int itemId);
    /// "Images/Avatar/Face/Hair/Hair140001_Front" (or "_Back").
    static std::string GetHairTexturePath(int hairId, AvatarFace::Hair side);
    /// "Images/Avatar/Flag/Flag160001".
    static std::string GetFlagPath(int flagId);

    // --- loading ------------------------------------------------------------------
    /// Requests the base template and every item's resources, one item per frame
    /// when async; ids of no item category are skipped. Loads may overlap.
    void Load(std::vector<int> itemIds, bool async, ResourceLoadType resourceLoadType);
    /// Every Load begun has finished.
    bool LoadsFinished() const override { return loadStack <= 0; }
    /// The latest Load has issued all its requests.
    bool LoadsRequested() const override { return avatarResourceLoadsRequested; }

    // --- lookups ---------------------------------------------------------------------
    /// The entry of a face base, face accessory or flag, or none.
    ResourcePtr GetResource(int itemId) const;
    /// That entry's asset as a T; none when not loaded, failed or of another kind.
    template <class T>
    std::shared_ptr<T> GetResource(int itemId) const {
        ResourcePtr entry = GetResource(itemId);
        return entry ? entry->GetAsset<T>() : nullptr;
    }
    /// A copy of the two entries of a cover, cover accessory, hands or hair, or none.
    std::optional<ResourceSet> GetResourceSet(int itemId) const;
    /// The two assets as T; an element is none when its asset is missing or of another kind.
    template <class T>
    std::optional<std::array<std::shared_ptr<T>, 2>> GetResourceSet(int itemId) const {
        auto set = GetResourceSet(itemId);
        if (!set) return std::nullopt;
        std::array<std::shared_ptr<T>, 2> assets;
        for (size_t i = 0; i < assets.size(); ++i) assets[i] = (*set)[i] ? (*set)[i]->GetAsset<T>() : nullptr;
        return assets;
    }
    const std::shared_ptr<Engine::TemplateAsset>& AvatarBaseTemplate() const { return avatarBaseTemplate; }
    /// A new avatar at the scene's root; none (with an error) before the base template has loaded.
    Engine::SceneObject* InstantiateAvatarBase();

    // --- releasing ----------------------------------------------------------------------
    /// Releases every resource of the ids in the resource cache and forgets them.
    void Unload(std::span<const int> itemIds);
    /// Releases the single-entry items (face bases, face accessories, flags) not excluded;
    /// covers, accessories, hands and hair stay until the scene changes.
    void UnloadExcept(std::span<const int> excludedItemIds);
    void UnloadAll();

private:
    Engine::Routine LoadItemsRoutine(std::vector<int> itemIds, bool async, ResourceLoadType resourceLoadType);
    /// Issues the requests of one item; none for an id of no item category.
    void RequestItem(int itemId, bool async, ResourceLoadType resourceLoadType, std::vector<ResourceLoadRequestPtr>& requests);
    template <class A>
    void RequestSetSlot(int itemId, int slot, const std::string& path, bool async, ResourceLoadType resourceLoadType,
                        std::vector<ResourceLoadRequestPtr>& requests);
    template <class A>
    void RequestSingle(int itemId, const std::string& path, bool async, ResourceLoadType resourceLoadType,
                       std::vector<ResourceLoadRequestPtr>& requests);

    int loadStack = 0;
    bool avatarResourceLoadsRequested = false;
    std::map<int, ResourcePtr> loadedResourceDic;
    std::map<int, ResourceSet> loadedResourceSetDic;
    std::shared_ptr<Engine::TemplateAsset> avatarBaseTemplate;
};

} // namespace ZUNT::VR::Morv
