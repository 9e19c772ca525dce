#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/scene/MorvResourceLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// The lobby's resource loader. Beside the base's kinds it loads the
/// lobby's interface sprites by image name. Every species gets its sprite
/// (the encyclopedia shows uncaught species too); 3D templates are loaded
/// only for species caught in the last match or owned. The voice clips are
/// the guide's, the events' and the names the lobby speaks.
class LobbyResourceLoader : public MorvResourceLoader<LobbyResourceLoader> {
public:
    static constexpr std::string_view IMAGE_PATH_LOBBY_UI_ROOT = "Images/UI";
    static constexpr std::string_view LOBBY_ICON_RIVER = "Icon_AreaType_Rever";
    static constexpr std::string_view LOBBY_ICON_SEA = "Icon_AreaType_Sea";
    static constexpr std::string_view LOBBY_ICON_AREA_RIVER_SEA = "Icon_AreaType_RiverSea";
    static constexpr std::string_view LOBBY_BAIT_ICON_NATURAL = "Icon_BaitType_Bait";
    static constexpr std::string_view LOBBY_BAIT_ICON_ARTIFICIAL = "Icon_BaitType_Lure";
    static constexpr std::string_view LOBBY_ICON_ROD = "Icon_UnlockItemCategory_Rod";
    static constexpr std::string_view LOBBY_ICON_BAIT = "Icon_UnlockItemCategory_Bait";
    static constexpr std::string_view LOBBY_STAR_ON = "Icon_star_S_on";
    static constexpr std::string_view LOBBY_STAR_OFF = "Icon_star_S_off";
    static constexpr std::string_view LOBBY_DICTIONARY_FISH_LIST_BACKGROUND_FORMAT = "Base_Rarity_S_{0:d2}";
    static constexpr std::string_view LOBBY_DICTIONARY_FISH_DETAIL_BACKGROUND_FORMAT = "Base_Rarity_L_{0:d2}";
    static constexpr std::string_view LOBBY_COMPETITOIN_LIST_ITEM_BACKGROUND_FORMAT = "imageDynamic_place{0:d3}";
    static constexpr std::string_view LOBBY_COMPETITOIN_INFORMATION_BACKGROUND_FORMAT =
        "Competition_PrizeImg/image_CompetitionVisual_{0:d3}";
    static constexpr std::string_view LOBBY_FISH_TYPE_ICON_FORMAT = "Icon_FishType_{0:d2}";

    /// One interface sprite; the sprite is set when its load completes (none when it failed).
    struct FishingResultResource {
        std::shared_ptr<Engine::SpriteAsset> sprite;
    };

    /// What Load asks for, in the order it asks.
    struct LoadLists {
        std::vector<int> fishIds;  ///< species whose 3D template is loaded
        std::vector<int> rodIds;
        std::vector<int> baitIds;
        std::vector<std::string> audioClipNames;
    };

    std::map<std::string, std::shared_ptr<FishingResultResource>, std::less<>> fishingResultResourceDictionary;
    bool uiResourceLoadsRequested = false;
    bool uiResourceLoadsFinished = false;

    /// Builds the lists and starts the five loads side by side; returns at once.
    void Load(bool async, ResourceLoadType resourceLoadType);
    /// Fish, rods, bait, interface sprites and voice clips all issued.
    bool LoadsRequested() const override;
    /// All five finished; a resource that failed counts as finished (the cache reports it).
    bool LoadsFinished() const override;

    /// The interface sprite of that name; none when it was not listed or did not load.
    std::shared_ptr<Engine::SpriteAsset> GetUISprite(std::string_view imageName) const;
    std::shared_ptr<Engine::SpriteAsset> GetDictionaryFishListBackground(int rarity) const;
    std::shared_ptr<Engine::SpriteAsset> GetDictionaryFishDetailBackground(int rarity) const;
    std::shared_ptr<Engine::SpriteAsset> GetCompetitionListItemBackground(int eventId) const;
    std::shared_ptr<Engine::SpriteAsset> GetCompetitionInformationBackground(int eventId) const;
    std::shared_ptr<Engine::SpriteAsset> GetFishTypeIcon(int fishModelType) const;

    /// The ids and clip names Load asks for, from the master data, the player's
    /// collection and the last match's result.
    static LoadLists BuildLoadLists();
    /// The interface sprites' names, each once, in load order.
    static std::vector<std::string> BuildUISpriteNameList();
    /// A name format with one number ("Base_Rarity_S_{0:d2}" and 3 give "Base_Rarity_S_03").
    static std::string NameOf(std::string_view format, int number);

private:
    Engine::Routine LoadLobbyFishResourcesRoutine(std::vector<int> fishIds, bool async, ResourceLoadType resourceLoadType);
    Engine::Routine LoadFishingUISpriteResourcesRoutine(bool async, ResourceLoadType resourceLoadType);
};

} // namespace ZUNT::VR::Morv
