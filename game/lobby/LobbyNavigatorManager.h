#pragma once

#include <string>
#include <vector>

#include "game/guidance/navigator/NavigatorManagerBase.h"

namespace ZUNT::VR::Morv {

struct MasterBait;
struct MasterEvent;
struct MasterFish;
struct MasterRod;

/// The lobby's guide: one operation per situation in which it speaks, every
/// request looking at the camera. The name scripts put a fish, rod, bait or
/// area into the lines that carry one (text, voice event and lip-sync clip)
/// just before the speech plays; a rewrite stays until the next one. Voice
/// clips come from the lobby's resource loader.
class LobbyNavigatorManager : public NavigatorManagerBase<LobbyNavigatorManager> {
public:
    static constexpr int MAP_SELECT_SPEECH_ID = 10008;
    static constexpr int SUN_RISE_SPEECH_ID = 10009;
    static constexpr int MOON_RISE_SPEECH_ID = 10010;
    static constexpr int MULTI_WAITING_SPEECH_ID = 10011;
    static constexpr int GO_TO_FISHING_SPEECH_ID = 10012;
    static constexpr int INCOMPLETE_FISH_BOOK_SPEECH_ID = 10013;
    static constexpr int SELECT_REGION_SPEECH_ID = 10014;
    static constexpr int FISHING_RESULT_START_SPEECH_ID = 10015;
    static constexpr int NEW_FISH_BOOK_SPEECH_ID = 10016;
    static constexpr int UPDATE_FISH_BOOK_SPEECH_ID = 10017;
    static constexpr int CHECK_LEVEL_UP_SPEECH_ID = 10018;
    static constexpr int FINISH_LEVEL_UP_SPEECH_ID = 10019;
    static constexpr int CONGRATULATE_LEVEL_UP_SPEECH_ID = 10020;
    static constexpr int UNLOCK_REGION_SPEECH_ID = 10021;
    static constexpr int UNLOCK_ROD_SPEECH_ID = 10022;
    static constexpr int CAUGHT_FISH_SPEECH_ID = 10023;
    static constexpr int SELECT_LIBRARY_SPEECH_ID = 10024;
    static constexpr int SELECT_OPTION_SETTING_SPEECH_ID = 10025;
    static constexpr int SHOW_LIBRARY_SPEECH_ID = 10026;
    static constexpr int FISH_NAME_SPEECH_ID = 10027;
    static constexpr int SHOW_FISH_MODEL_SPEECH_ID = 10028;
    static constexpr int SHOP_COUNTER_SPEECH_ID = 10029;
    static constexpr int NEW_ITEM_SHOP_COUNTER_SPEECH_ID = 10030;
    static constexpr int SELECT_SHOP_ROD_SPEECH_ID = 10031;
    static constexpr int SELECT_SHOP_BAIT_SPEECH_ID = 10032;
    static constexpr int SELECT_SHOP_AVATAR_ITEM_SPEECH_ID = 10033;
    static constexpr int ROD_SHOP_SPEECH_ID = 10034;
    static constexpr int CONFIRM_SHOP_ROD_SPEECH_ID = 10035;
    static constexpr int PURCHASE_SHOP_ROD_SPEECH_ID = 10036;
    static constexpr int BAIT_SHOP_SPEECH_ID = 10037;
    static constexpr int CONFIRM_SHOP_BAIT_SPEECH_ID = 10038;
    static constexpr int PURCHASE_SHOP_BAIT_SPEECH_ID = 10039;
    static constexpr int SHOWN_OPTION_SETTING_SPEECH_ID = 10040;
    static constexpr int SHOP_POINT_SHORTAGE_SPEECH_ID = 10080;
    static constexpr int MYROOM_RANK_SELECT_SPEECH_ID = 10082;
    static constexpr int MYROOM_AVATAR_SELECT_SPEECH_ID = 10083;
    static constexpr int AQUARIUM_COUNTER_SELECT_SPEECH_ID = 10088;
    static constexpr int AQUARIUM_OCEAN_SELECT_SPEECH_ID = 10089;
    static constexpr int AQUARIUM_RIVER_SELECT_SPEECH_ID = 10090;
    static constexpr int FISHING_AREA_SELECT_SPEECH_ID = 10091;
    static constexpr bool LOOK_AT_CAMERA_DEFAULT = true;

    // --- base operations ------------------------------------------------------------
    /// 10008 to 10040, then 10088, 10089, 10090, 10082, 10083, 10091, 10080.
    std::vector<int> GetSpeechIdList() override;
    /// The loader's clip of the record's name; none for "" and "0" or a clip not loaded.
    void AttachAudioClip(NavigatorSpeechAction& speechAction) override;

    // --- the globe and the map --------------------------------------------------------
    void PlayMapSelectShowNavigate();
    void PlaySunRiseNavigate();
    void PlayMoonRiseNavigate();
    void PlayMultiWaitingNavigate();
    void PlayGoToFishingNavigate(Callback onFinish);
    void PlayIncompleteFishBookNavigate();
    /// Names the area and tells its message.
    void PlayShowRegionSelectNavigate(const MasterEvent& masterEvent);
    void PlaySelectRegionNavigate(const MasterEvent& masterEvent);

    // --- results ----------------------------------------------------------------------
    void PlayFishingResultStartNavigate(Callback onFinish);
    void PlayNewFishBookNavigate();
    void PlayUpdateFishBookNavigate();
    void PlayCheckLevelUpNavigate();
    void PlayFinishLevelUpNavigate();
    void PlayCongratulateLevelUpNavigate();
    void PlayUnlockRegionNavigate(Callback onFinish);
    void PlayUnlockRodNavigate();
    /// The catch's result line, with its text, voice and clip.
    void PlayCaughtFishNavigate(const MasterFish& fish);

    // --- own room and encyclopedia ------------------------------------------------------
    void PlaySelectLibraryNavigate();
    void PleySelectOptionSettingNavigate();
    void PlayLibraryFishListNavigate();
    void PlayFishNameNavigate(const MasterFish& fish);
    void PlayLibraryFishModelNavigate();
    void PleySelectRankNavigate();
    void PleySelectAvatarNavigate();
    void PlayShownOptionSettingNavigate();

    // --- shops ----------------------------------------------------------------------------
    void PlayShopCounterNavigator();
    void PlayNewItemNavigator();
    void PlaySelectShopRodNavigator();
    void PlaySelectShopBaitNavigator();
    void PlaySelectShopAvatarNavigator();
    void PlayShopRodNavigator();
    void PlayConfirmShopRodNavigator(const MasterRod& rod);
    void PlayPurchaseShopRodNavigate();
    void PlayShopBaitNavigator();
    void PlayConfirmShopBaitNavigator(const MasterBait& bait);
    void PlayPurchaseShopBaitNavigate();
    void PlayShopShotageNavigator();

    // --- aquarium -----------------------------------------------------------------------------
    void PlayAquariumCounterNavigate();
    void PlaySelectAquariumOceanNavigate();
    void PlaySelectAquariumRiverNavigate();

private:
    /// One rewrite of a name script: the lines of that type get the value put into their text, and the clip and voice.
    struct NameFill {
        SpeechActionType type;
        std::string value;
        std::string clipName;
        std::string voiceId;
    };
    void PlayWithNames(int speechId, const std::vector<NameFill>& fills);
    void PlayLooking(int speechId, Callback onFinish = {});
};

} // namespace ZUNT::VR::Morv
