#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/foundation/masterdata/MasterTypes.h"
#include "game/foundation/scene/MorvResourceLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

struct MasterEventArea;

/// The fishing scene's resource loader: beside the fish, rods, bait and guide
/// voices of the base it loads the fish shadows, the fishing avatar, the hooks,
/// the award figures and the medal present-box textures of a match. It also
/// carries, across scene changes, the event to play and the room's size.
class FishingResourceLoader : public MorvResourceLoader<FishingResourceLoader> {
public:
    /// What the lobby hands the fishing scene; outlives every scene of the run.
    struct Statics {
        /// The MasterEvent to play; the tutorial runs with the first value.
        int eventId = 1;
        /// The players in the room.
        int maxMember = 1;

        static Statics& Of(Engine::World& world);
    };

    static constexpr std::string_view TEMPLATE_PATH_FISH_SHADOW_ROOT = "Prefabs/FishShadow";
    static constexpr std::string_view TEMPLATE_PATH_AVATAR_ROOT = "Prefabs/ArtAssets";
    static constexpr std::string_view TEMPLATE_PATH_HOOK_ROOT = "Prefabs/ArtAssets/Hook";
    static constexpr std::string_view TEMPLATE_PATH_FIGURE_ROOT = "Prefabs/Figure";
    static constexpr std::string_view TEXTURE_PATH_MEDAL_PRESENT_BOX_ROOT = "Images/PresentBox";
    static constexpr int FIGURE_COUNT = 10;          ///< figures 0 to 9
    static constexpr int MEDAL_PRESENT_BOX_COUNT = 4; ///< boxes 1 to 4

    /// The shadow template of each fish model; None has none.
    static const std::map<FishModelType, std::string_view>& FISH_SHADOW_PATH_DIC();

    struct AvatarResource {
        std::shared_ptr<Engine::TemplateAsset> avatar;
        /// Nothing fills it.
        std::shared_ptr<Engine::TemplateAsset> coolerBox;
    };
    struct HookResource {
        std::shared_ptr<Engine::TemplateAsset> hook;
    };
    struct FishShadowResource {
        std::shared_ptr<Engine::TemplateAsset> fishShadow;
    };
    struct FigureResource {
        std::shared_ptr<Engine::TemplateAsset> figure;
    };
    struct MedalPresentBoxResource {
        std::shared_ptr<Engine::TextureAsset> texture;
    };

    // --- per own set: all loads issued / all complete -----------------------------
    bool hookResourceLoadsRequested = false;
    bool fishShadowResourceLoadsRequested = false;
    bool avatarResourceLoadsRequested = false;
    bool figureResourceLoadsRequested = false;
    bool medalPresentBoxTextureResourceLoadsRequested = false;
    bool hookResourceLoadsFinished = false;
    bool fishShadowResourceLoadsFinished = false;
    bool avatarResourceLoadsFinished = false;
    bool figureResourceLoadsFinished = false;
    bool medalPresentBoxTextureResourceLoadsFinished = false;

    std::map<int, std::shared_ptr<AvatarResource>> avatarResDic;
    std::map<int, std::shared_ptr<HookResource>> hookResDic;
    std::map<FishModelType, std::shared_ptr<FishShadowResource>> fishShadowResDic;
    std::map<int, std::shared_ptr<FigureResource>> figureResDic;
    std::map<int, std::shared_ptr<MedalPresentBoxResource>> medalPresentBoxTexutreResDic;

    /// The event of Statics::eventId and its region; set by Load.
    std::shared_ptr<const MasterEvent> masterEvent;
    std::shared_ptr<const MasterRegion> masterRegion;

    /// Reads the event and starts the nine load routines; returns at once.
    /// An event missing from the master data is reported and loads nothing.
    void Load(bool async, ResourceLoadType lifetime);
    bool LoadsRequested() const override;
    bool LoadsFinished() const override;

    /// The fish ids of the areas' fish-area groups, each once, in area and row order.
    static std::vector<int> GetFishUniqueIdList(const std::vector<std::shared_ptr<MasterEventArea>>& eventAreas);
    /// The voice clips of a match: the guide's, then each seat's name, then the event's start message.
    static std::vector<std::string> GetAudioClipNameList(Engine::World& world, const MasterEvent& masterEvent);
    /// "Prefabs/ArtAssets/Hook/Hook10000" for rod 10000: the rod id in five digits.
    static std::string HookTemplatePath(int rodId);
    static std::string FishShadowTemplatePath(FishModelType type);
    static std::string AvatarTemplatePath();
    static std::string FigureTemplatePath(int number);
    static std::string MedalPresentBoxTexturePath(int number);

    // --- what the match uses (null, reported, for a key that was not loaded) --------------
    Engine::SceneObject* InstantiateFishShadowTemplate(FishModelType type) const;
    Engine::SceneObject* InstantiateHookTemplate(int rodId) const;
    Engine::SceneObject* InstantiateFigureTemplate(int number) const;
    Engine::SceneObject* InstantiateAvatarTemplate(int memberSlot) const;
    std::shared_ptr<Engine::TextureAsset> GetMedalPresentBoxTexture(int number) const;

private:
    Engine::Routine LoadFishShadowResourcesRoutine(std::vector<FishModelType> types, bool async, ResourceLoadType lifetime);
    Engine::Routine LoadAvatarResourcesRoutine(int memberCount, bool async, ResourceLoadType lifetime);
    Engine::Routine LoadHookResourcesRoutine(std::vector<int> rodIds, bool async, ResourceLoadType lifetime);
    Engine::Routine LoadFigureResourcesRoutine(bool async, ResourceLoadType lifetime);
    Engine::Routine LoadMedalPresentBoxTextureResourcesRoutine(bool async, ResourceLoadType lifetime);
};

} // namespace ZUNT::VR::Morv
