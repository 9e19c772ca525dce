#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/scene/LoadingWindow.h"
#include "game/foundation/ui/NoticeWindow.h"
#include "game/lobby/menu/LobbyMapTypes.h"
#include "game/lobby/options/LobbyOption.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/RoomTypes.h"

namespace ZUNT::VR {
class UIGroup;
}

namespace ZUNT::VR::Morv {

class LobbyNotice;
class LobbyAnnotationWindow;
class LobbyContact;
class LobbyUIHelp;
class LobbyFishingMapSelect;
class LobbyLocationSelect;
class LobbyFishingModeSelect;
class LobbyCompetitionSelect;
class LobbyCompetitionInformation;
class CompetitionData;
struct MasterEvent;
class Shop;
class RodShop;
class RodShopConfirm;
class BaitShop;
class BaitShopConfirm;
class AvatarShop;
class AvatarShopConfirm;
class ShopPurchaseWindow;
struct MasterShopItem;
class LobbyOption;
class LobbyLanguageSetting;
class LobbyAquariumLocationSelectUI;
class LobbyMessageWindow;
class LobbyFishingResultAccounting;
class LobbyFishingResultNewFish;
class LobbyFishingResultUpdateFishGrade;
class LobbyFishingResultLevelUp;
class LobbyFishingResultLevelUpCertificate;
class LobbyFishingResultUnlock;
class LobbyUserLevelUnlockTable;
class DictionaryDetail;
class LobbyLargeMessageWindow;
class LobbyConfirmWindow;
class LobbyEquipHintWindow;
class LobbyRoomDetail;
class LobbyRoomSelect;
class LobbyConfirmRoomId;
class LobbyEditRoomId;
class MyRoomSelect;
class LobbyUIAvatarCustomization;
struct MasterRegion;

/// The one door through which the lobby's states open and close windows. A
/// Show hands the window its data and callbacks, then asks the scene's UI
/// manager to show it, either replacing the active window or additively
/// (the active one stays underneath, not interactable); a Hide either
/// returns to the window kept underneath or leaves none active. Which
/// window is active and the completion callbacks live in the UI manager.
class LobbyUIManager : public SingletonComponent<LobbyUIManager> {
public:
    using Callback = std::function<void()>;

    // --- scene data: the windows ----------------------------------------------------
    Engine::Ref<LoadingWindow> loadingWindow;
    Engine::Ref<LobbyNotice> notice;
    Engine::Ref<LobbyAnnotationWindow> annotationWindow;
    Engine::Ref<LobbyContact> contact;
    Engine::Ref<LobbyUIHelp> help;
    Engine::Ref<LobbyFishingMapSelect> fishingMapSelecct;
    Engine::Ref<LobbyLocationSelect> locationSelect;
    Engine::Ref<LobbyFishingModeSelect> modeSelect;
    Engine::Ref<LobbyCompetitionSelect> competitionSelect;
    Engine::Ref<LobbyCompetitionInformation> competitionInformation;
    Engine::Ref<Shop> shop;
    Engine::Ref<RodShop> rodShop;
    Engine::Ref<RodShopConfirm> rodShopConfirm;
    Engine::Ref<BaitShop> baitShop;
    Engine::Ref<BaitShopConfirm> baitShopConfirm;
    Engine::Ref<AvatarShop> avatarShop;
    Engine::Ref<AvatarShopConfirm> avatarShopConfirm;
    Engine::Ref<ShopPurchaseWindow> shopPurchaseWidnow;
    /// The single-confirm purchase windows share this one; the later set-up wins.
    Engine::Ref<ShopPurchaseWindow> shopSingularConfirmPurchaseWindow;
    Engine::Ref<LobbyOption> optionSetting;
    Engine::Ref<LobbyLanguageSetting> languageSetting;
    Engine::Ref<LobbyAquariumLocationSelectUI> aquariumLocationSelect;
    Engine::Ref<LobbyMessageWindow> messageWindow;
    Engine::Ref<LobbyLargeMessageWindow> largeMessageWindow;
    Engine::Ref<LobbyConfirmWindow> confirmWindow;
    Engine::Ref<LobbyEquipHintWindow> equipHintWindow;
    Engine::Ref<LobbyFishingResultAccounting> fishingResultAccounting;
    Engine::Ref<LobbyFishingResultNewFish> fishingResultNewFish;
    Engine::Ref<LobbyFishingResultUpdateFishGrade> fishingResultUpdateFishGrade;
    Engine::Ref<LobbyFishingResultLevelUp> fishingResultLevelUp;
    Engine::Ref<LobbyFishingResultLevelUpCertificate> fishingResultLevelUpCertificate;
    Engine::Ref<LobbyFishingResultUnlock> fishingResultUnlock;
    Engine::Ref<LobbyUserLevelUnlockTable> userLevelUnlockTable;
    Engine::Ref<DictionaryDetail> dictionaryDetail;
    Engine::Ref<LobbyRoomDetail> roomDetail;
    Engine::Ref<LobbyRoomSelect> roomSelect;
    Engine::Ref<LobbyConfirmRoomId> confirmRoomId;
    Engine::Ref<LobbyEditRoomId> editRoomId;
    Engine::Ref<MyRoomSelect> myRoomSelect;
    Engine::Ref<LobbyUIAvatarCustomization> avatarCustomization;

    // --- loading ----------------------------------------------------------------------
    /// Additive.
    void ShowLoadingWindow(Callback onShowFinished);
    void HideLoadingWindow(Callback onHideFinished, bool returnToPreviousAdditiveGroup);
    bool IsActiveLoadingWindow() const;

    // --- reading windows --------------------------------------------------------------
    void ShowNotice(bool additive, Callback onCancel, NoticeWindow::NoticeType noticeType);
    void HideNotice(Callback onFinished, bool returnToPreviousAdditiveGroup);
    /// The pages of a first-visit hint group; onSubmitOk after the last page.
    void ShowAnnotationWindow(bool additive, std::vector<std::shared_ptr<const MasterAnnotation>> masterAnnotationList,
                              Callback onSubmitOk);
    /// Always returns to the window underneath.
    void HideAnnotationWindow(Callback onHideFinished);
    void ShowContactWindow(bool additive, Callback onCancel, int id);
    /// Always returns to the window underneath.
    void HideContactWindow(Callback onFinishHide);
    /// Raises the options' back cover first.
    void ShowHelp(bool additive);
    /// Lowers the options' back cover first; always returns to the window underneath.
    void HideHelp();

    // --- the fishing menu --------------------------------------------------------------
    using EventCallback = std::function<void(int eventId)>;
    using SelectEventCallback = std::function<void(int singleEventId, int multiEventId, LobbyMapTimeZone timeZone)>;
    using LockedTimeZoneCallback = std::function<void(std::shared_ptr<const MasterEvent>)>;

    /// The fishing counter's window; replaces.
    void ShowMapSelect(Callback onSelect, Callback onSubmitCounterButtonLeft, Callback onSubmitCounterButtonRight,
                       Callback onShowFinished);
    void HideMapSelect();
    void LockMapSelectCounterButton();
    void UnlockMapSelectCounterButton();
    /// The globe held up; replaces.
    void ShowLocationSelect(SelectEventCallback onSelectEvent, Callback onCancel, bool isBack, Callback onSubmitCompetition,
                            LockedTimeZoneCallback onSubmitLockTimeZone, Callback onChangeUserData, Callback onShowFinished);
    void HideLocationSelect();
    void ChangeMapTypeController();
    void ChangeMapTypeDecoration();
    /// Alone or in a room; replaces.
    void ShowModeSelect(EventCallback onSelectSingle, EventCallback onSelectMulti, Callback onCancel, Callback onSubmitRoomId,
                        int singleEventId, int multiEventId, const std::string& roomId);
    void HideModeSelect(Callback onFinished);
    /// The competition list; replaces.
    void ShowSelectCompetition(EventCallback onSubmit, EventCallback onSubmitInfromation, Callback onCancel,
                               Callback onSubmitRoomId, Callback onChangeUserData,
                               std::vector<std::shared_ptr<const MasterEvent>> masterEventList, const std::string& roomId);
    void HideSelectCompetition(Callback onFinished);
    /// A panel of its own, outside the window stack.
    void ShowCompetitionInformation(Callback onCancel, const MasterEvent& masterEvent, const CompetitionData* competitionData,
                                    std::vector<std::shared_ptr<const MasterShopItem>> shopAvatarList);
    void HideCompetitionInformation();
    // --- shops (bodies in shop/LobbyUIManagerShops.cpp) ---------------------------------
    /// A shop item chosen, with whether the list showed an unlock the player had not seen.
    using ShopItemChoice = std::function<void(const std::shared_ptr<const MasterShopItem>&, bool)>;
    using ShopCancel = std::function<void(bool)>;
    using AvatarItemChoice = std::function<void(const std::shared_ptr<const MasterShopItem>&)>;

    /// Replaces; onShowFinished when shown.
    void ShowShop(Callback onSubmitRod, Callback onSubmitBait, Callback onSubmitAvatar, Callback onSubmitCounterButtonLeft,
                  Callback onSubmitCounterButtonRight, Callback onShowFinished);
    void HideShop();
    void ShowRodShop(ShopItemChoice onSelect, ShopCancel onCancel);
    void HideRodShop(Callback onHideFinished);
    void ShowRodShopConfirm(bool additive, Callback onSubmit, Callback onCancel);
    void HideRodShopConfirm(Callback onFinished, bool returnToPreviousAdditiveGroup);
    void ShowBaitShop(ShopItemChoice onSelectItem, ShopCancel onCancel);
    void HideBaitShop(Callback onHideFinished);
    void ShowBaitShopConfirm(bool additive, std::function<void(int)> onSubmit, Callback onCancel);
    void HideBaitShopConfirm(Callback onFinished, bool returnToPreviousAdditiveGroup);
    /// A fresh list on its first page every time.
    void ShowAvatarShop(AvatarItemChoice onSelect, Callback onCancel);
    void HideAvatarShop();
    void ShowAvatarShopConfirm(bool additive, Callback onSubmit, Callback onCancel);
    /// Always returns to the window underneath.
    void HideAvatarShopConfirm(Callback onFinished);
    void ShowShopPurchaseWindow(bool additive, Callback onSubmit, Callback onCancel, const std::string& name, int count);
    void HideShopPurchaseWindow(Callback onFinished, bool returnToPreviousAdditiveGroup);
    void ShowSingularConfirmShopPurchaseWindow(bool additive, Callback onConfirm, const std::string& name, int count);
    void HideSingularConfirmShopPurchaseWindow(Callback onFinished, bool returnToPreviousAdditiveGroup);
    void ShowNoItemNameShopPurchaseWindow(bool additive, Callback onConfirm);
    void HideNoItemNameShopPurchaseWindow(Callback onFinished, bool returnToPreviousAdditiveGroup);
    void UpdateRodShopList();
    void NextRodShopShowIndex();
    void PrevRodShopShowIndex();
    void UpdateBaitShop();
    void NextBaitShopShowIndex();
    void PrevBaitShopShowIndex();
    void NextAvatarShopShowIndex();
    void PrevAvatarShopShowIndex();

    // --- avatar customisation ----------------------------------------------------------------
    /// The screen replaces the current window (avatar/LobbyUIManagerAvatar.cpp); false, and nothing shown, without one.
    bool ShowAvatarCustomization(Callback onCancel);
    void HideAvatarCustomization(Callback onAnimHideFinished);
    // --- options ----------------------------------------------------------------------
    /// Replaces the current window, its back cover lowered.
    void ShowOptionSetting(LobbyOption::Handlers handlers, int language, const std::string& userId,
                           const std::string& applicatoinVersion, int currentBgmVolume, int currentSeVolume,
                           int currentVoiceVolume, int maxVolume);
    /// Returns to nothing.
    void HideOptionSetting(Callback onFinished);
    void ShowOptionBackCover();
    void HideOptionBackCover();
    /// Always stacks on the options.
    void ShowLanguageSetting(Callback onCancel, std::function<void(int language)> onSubmitLanguage, int language);
    void HideLanguageSetting(Callback onFinished, bool returnToPreviousAdditiveGroup);

    // --- aquarium counter -------------------------------------------------------------
    /// Replaces the current window.
    void ShowAquariumLocationSelect(Callback onSelectRiver, Callback onSelectSea, Callback onSubmitCounterButtonLeft,
                                    Callback onSubmitCounterButtonRight, Callback onShowFinished);
    /// Returns to nothing.
    void HideAquariumLocationSelect();
    /// The window stays but takes no more input.
    void LockAquariumLocationSelect();

    // --- small windows ------------------------------------------------------------------
    /// A question with yes and no; cancel answers no. Each answer is given once per show.
    void ShowConfirmWindow(bool additive, const std::string& text, Callback onSelectYes, Callback onSelectNo);
    /// Always returns to the window underneath.
    void HideConfirmWindow();
    /// A message with OK; cancel answers OK.
    void ShowMessageWindow(bool additive, const std::string& text, Callback onSelectOk);
    /// Always returns to the window underneath.
    void HideMessageWindow(Callback onFinishHide);
    void ShowLargeMessageWindow(bool additive, const std::string& text, Callback onSelectOk);
    /// Always returns to the window underneath.
    void HideLargeMessageWindow(Callback onFinishHide);
    /// Where to equip what was just bought, with OK; cancel answers OK.
    void ShowEquipHint(bool additive, Callback onSubmitOk);
    void HideEquipHint(Callback onFinished, bool returnToPreviousAdditiveGroup);

    // --- result screens -------------------------------------------------------------------
    /// The cooler-box tally: set up, then shown by itself (not a window of the UI manager).
    void ShowFishingResultAccounting(int fishingPoint, const std::vector<FishInfo>& fishInfoList,
                                     const std::vector<FishingResultNewFishInfo>& fishingResultNewFishInfoList, Callback onFinish);
    void HideFishingResultAccounting();
    void ShowFishingResultNewFish(const std::vector<FishingResultNewFishInfo>& fishingResultNewFishInfo, int newFishBookCount,
                                  int oldFishBookCount, Callback onFinish);
    void HideFishingResultNewFish();
    void ShowFishingResultUpdateFishGrade(const std::vector<FishingResultNewFishInfo>& fishingResultNewFishInfo,
                                          int newFishStarCount, int oldFishStarCount, Callback onFinish);
    void HideFishingResultUpdateFishGrade();
    void ShowFishingResultLevelUp(int newLevel, int oldLevel, const std::vector<UserLevelUnlockInfo>& levelUnlockInfoList,
                                  Callback onFinish);
    void HideFishingResultLevelUp();
    /// Shown by itself (not a window of the UI manager).
    void ShowFishingResultLevelUpCertificate(Callback onFinish, const std::string& levelName, int gradeCount);
    void HideFishingResultLevelUpCertificate();
    void ShowFishingResultUnlock(int newLevel, int oldLevel, const std::vector<UserLevelUnlockInfo>& levelUnlockInfoList,
                                 Callback onFinish);
    void HideFishingResultUnlock();

    // --- own room ------------------------------------------------------------------------
    /// The own-room counter's window (rooms/MyRoomSelect.cpp); replaces.
    void ShowMyRoomSelect(Callback onSubmitDictionary, Callback onSubmitOption, Callback onSubmitUserLevel, Callback onSubmitAvatar,
                          Callback onSubmitCounterButtonLeft, Callback onSubmitCounterButtonRight, Callback onShowFinished);
    /// Returns to nothing.
    void HideMyRoomSelect();
    void ShowUserLevelUnlockTable(Callback onCancel, const std::vector<UserLevelUnlockInfo>& userLevelUnlonfoList);
    void HideUserLevelUnlockTable();
    /// The fish encyclopedia; onCancel once the book has closed.
    void ShowDictionaryDetail(Callback onCancel);
    void HideDictionaryDetail();

    // --- rooms (game/lobby/rooms/LobbyUIManagerRooms.cpp) ------------------------------------
    /// Replaces; the room detail waits for the connection until JoinRoom.
    void ShowRoomDetail(Callback onLeaveRoom, Callback onSubmitStart, Callback onSubmitSwitchRandomMatch,
                        const MasterRegion* masterRegion, Callback onShowRoomDetail);
    void HideRoomDetail(Callback onFinished);
    bool IsActiveRoomDetail() const;
    void ShowTimedRoomDetailUI(float maxWaitSeconds);
    void ShowMasterJudgementRoomDetailUI(bool isMaster, const std::string& roomId);
    void SetStartEnableRoomDetail(bool enable);
    void JoinRoom();
    void SetRoomPlayers(const std::vector<Platform::RoomMember>& players);
    void CleanupRoomAvatars();
    void SetRemainStartWaitSeconds(float seconds);
    void SetRoomDetailWaitForStartMessage();
    void ShowRoomDetailRemainingTime();
    void HideRoomDetailRemainingTime();
    void DecideRoom(const std::vector<Platform::RoomMember>& players, bool isShowFlag);
    void PlayRoomDetailCountSE();
    void StopRoomDetailCountSE();
    /// Replaces: the listed rooms of the lobby.
    void ShowRoomSelect(Callback onCreateRoom, std::function<void(const Platform::RoomInfo&)> onSelectRoom,
                        Callback onUpdateRoomList, Callback onCancel);
    void HideRoomSelect();
    void SetRooms(const std::vector<Platform::RoomInfo>& rooms);
    /// Replaces.
    void ShowConfirmRoomId(const std::string& id, Callback onSubmitReset, Callback onSubmitOk, Callback onSubmitEdit,
                           Callback onCancel);
    void HideConfirmRoomId(Callback onFinished);
    /// Replaces.
    void ShowEditId(const std::string& id, Callback onSubmitCancel, std::function<void(const std::string&)> onSubmitOk);
    void HideEditId();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    /// The scene UI manager shows or hides the group; a window the scene lacks is skipped.
    static void ShowWindow(UIGroup* group, bool additive, Callback onFinished = {});
    static void HideWindow(UIGroup* group, Callback onFinished, bool returnToPreviousAdditiveGroup);
    /// The group is the scene UI manager's active window.
    static bool IsActiveWindow(const UIGroup* group);
};

} // namespace ZUNT::VR::Morv
