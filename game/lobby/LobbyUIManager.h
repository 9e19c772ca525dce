#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/scene/LoadingWindow.h"
#include "game/foundation/ui/NoticeWindow.h"
#include "game/lobby/menu/LobbyMapTypes.h"
#include "platform/engine/Ref.h"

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
struct MasterShopItem;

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
    void ShowHelp(bool additive);
    /// Always returns to the window underneath.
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

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

} // namespace ZUNT::VR::Morv
