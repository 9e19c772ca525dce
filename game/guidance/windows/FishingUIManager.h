#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

class FishingBattleCircle;
class FishingUIWindow;
struct MasterRod;
class BaitData;

class FishingFishLifeGauge;
class FishingPlayer;
class FishInfo;
struct MasterFish;
class FishingPlayerScoreBoard;
class FishingScoreWindow;
class FishingCompetitionMedalWindow;
class FishingGeneralNotificationWindow;
class FishingCompetitionPossessionMedal;
class FishingCompetitionPossessionPrize;
class FishingGlobalMenu;
class FishingMoveConfirmWindow;
class FishingCoolerBoxTipsWindow;
class FishingRodSelectWindow;
class FishingBaitSelectWindow;
class FishingTackleSelectionModeSelectWindow;
class FishingCeremonyRankingBoard;
class FishingPlayer;
struct MasterShopItem;

/// The one door through which the fishing scene opens and closes its in-match
/// windows; the match, the player states, the drone and the ceremony never
/// touch a window themselves. Two kinds of window:
///  - UI groups (menus, confirmations, the caught-fish list and detail, rod and
///    bait selection) own the pointer while shown; the manager places them in
///    front of the camera and shows and hides them through UIManager;
///  - world panels (the gauge, the battle circle, the catch windows, the
///    boards) show and hide themselves, most through FishingUIWindow.
/// Beyond the window references it keeps only the score-board table of the
/// registered players; which group is active lives in UIManager.
///
/// A window the scene does not hold is skipped: its operations do nothing.
class FishingUIManager : public SingletonComponent<FishingUIManager> {
public:
    using Callback = std::function<void()>;

    /// Where the notification window stands in front of the camera.
    static constexpr float GENERAL_NOTIFICATION_CAMERA_DISTANCE = 3.0f;
    /// How far above the fish its life gauge floats.
    static constexpr float FISH_LIFE_GAUGE_HEIGHT = 0.75f;

    // --- the scene's windows (scene data) ---------------------------------------
    // World panels.
    Engine::Ref<FishingFishLifeGauge> fishLifeGuage;
    Engine::Ref<FishingBattleCircle> battleCircle;
    Engine::Ref<FishingUIWindow> resultWindow;
    /// At least as many as a room holds players: the local player takes one too.
    std::vector<Engine::Ref<FishingPlayerScoreBoard>> playerScoreBoards;
    Engine::Ref<FishingUIWindow> rankingBoard;
    Engine::Ref<FishingScoreWindow> fishingScoreWindow;
    Engine::Ref<FishingCompetitionMedalWindow> fishingCompetitionMedalWindow;
    Engine::Ref<FishingGeneralNotificationWindow> fishingGeneralNotificationWindow;
    Engine::Ref<FishingUIWindow> fishingResultCoolerBoxWindow;
    Engine::Ref<FishingCompetitionPossessionMedal> competitionPossessionMedal;
    Engine::Ref<FishingCompetitionPossessionPrize> competitionPossessionPrize;
    // UI groups.
    Engine::Ref<FishingRodSelectWindow> fishingRodSelectWindow;
    Engine::Ref<FishingBaitSelectWindow> fishingBaitSelectWindow;
    Engine::Ref<FishingMoveConfirmWindow> fishingMoveConfirmWindow;
    Engine::Ref<UI3DGroup> fishingFishListWindow;
    Engine::Ref<UI3DGroup> fishingFishDetailWindow;
    Engine::Ref<FishingGlobalMenu> fishingGlobalMenu;
    Engine::Ref<FishingCoolerBoxTipsWindow> fishingCoolerBoxTipsWindow;
    /// No operation here shows it; the scene may (its callbacks are the scene's).
    Engine::Ref<FishingTackleSelectionModeSelectWindow> fishingTackleSelectionModeSelectWindow;

    // --- registered players -----------------------------------------------------
    /// Owner id of a player's networked object → its score-board index.
    std::map<int, int> playerDictionary;
    /// Registered players so far, which is also the next free board index.
    int playerCount = 0;

    // --- placement --------------------------------------------------------------
    /// Stands the transform at eye height, distance ahead of the camera in the
    /// horizontal plane, its forward axis pointing at the camera.
    static void SetTransformInFrontOfCamera(Engine::Transform& transform, float distanceFromCamera);

    // --- UI groups ----------------------------------------------------------------
    /// Places a UI-group window distance in front of the camera and shows it as
    /// the only active group (the shared step of every window's Show operation).
    void ShowWindowInFrontOfCamera(UI3DGroup* window, float distance);
    /// The in-match menu. The back-to-lobby button shows exactly when its callback
    /// is given; the fish count reads "count/capacity", in a competition the count alone.
    void ShowGlobalMenu(Callback onSubmitMovementMode, Callback onSubmitSelectRod, Callback onSubmitSelectBait,
                        Callback onSubmitBackToLobby, Callback onSubmitCoolerBox, Callback onCancel, int fishCount,
                        int coolerBoxCapacity, bool isCompetition, int rodId, int baitId);
    /// The dialog that asks whether to leave the fishing area.
    void ShowMoveConfirmWindow(Callback onSubmit, Callback onCancel);
    /// The hint before leaving with a full cooler box.
    void ShowCoolerBoxTipsWindow(Callback onSubmit, Callback onCancel);
    /// The owned rods (as master records) on the page of the selected one.
    void ShowRodSelectWindow(const std::vector<MasterRod>& rodList, int selectedIndex,
                             std::function<void(const MasterRod&)> onSubmit, Callback onCancel);
    /// The owned bait on the page of the selected one.
    void ShowBaitSelectWindow(const std::vector<BaitData>& baitList, int selectedIndex,
                              std::function<void(const BaitData&)> onSubmit, Callback onCancel);
    /// The caught-fish list of the player, placed in front of the camera.
    void ShowFishListWindow(std::function<void(int)> onSelect, Callback onCancel, FishingPlayer& fishingPlayer);
    /// One caught fish (its index in the player's caught list), placed in front of the camera.
    void ShowFishDetailWindow(Callback onCancel, int fishIndex, FishingPlayer& fishingPlayer);
    void HideGlobalMenu(Callback onFinish = {});
    void HideMoveConfirmWindow(Callback onFinish = {});
    void HideCoolerBoxTipsWindow();
    void HideFishListWindow(Callback onFinished = {});
    void HideFishDetailWindow(Callback onFinished = {});
    void HideRodSelectWindow();
    void HideBaitSelectWindow();
    /// Whether that window is UIManager's active group.
    bool IsActiveFishListWindow() const;
    bool IsActiveFishDetailWindow() const;
    /// Copies the transform's world position and rotation to the window (the
    /// local player's fish box at start-up); each later show places it in front of the camera again.
    void SetupFishListWindowPosition(const Engine::Transform& transform);
    void SetupFishDetailWindowPosition(const Engine::Transform& transform);

    // --- world panels -------------------------------------------------------------
    /// The circle is put at the position (raised by its own offset), then shown.
    void ShowBattleCircle(const Engine::Vector3& position);
    void HideBattleCircle();
    void SetBattleCircleScale(float scale);
    void SetBattleCircleColor(const Engine::Color& primaryColor, const Engine::Color& secondaryColor);
    /// The fish life gauge, FISH_LIFE_GAUGE_HEIGHT above the position, with the species' name and level.
    void ShowFishLifeGauge(const Engine::Vector3& position, const MasterFish& masterFish, bool unknown);
    void ShowFishLifeGauge();
    void HideFishLifeGauge();
    void SetFishLifeGaugeFillRate(float fillRate);
    /// The catch result of the fish against the species' recorded grade point.
    void ShowResultWindow(const FishInfo& fishInfo, int recordedFishGradePoint);
    void ShowResultCoolerBoxWindow(int fishCount, int capacity);
    /// Hides the catch result window; onFinish runs once it is hidden (when the window accepts the hide).
    void HideResultWindow(Callback onFinish = {});
    void HideResultCoolerBoxWindow();
    /// The transforms of the two catch windows, which the local player's drone carries; null without the window.
    Engine::Transform* GetResultWindowTransform() const;
    Engine::Transform* GetResultCoolerBoxWindowTransform() const;
    void ShowRankingBoard();
    void HideRankingBoard();
    /// The message stands 3 m ahead of the camera for duration seconds; onClosed runs once it has closed.
    void ShowGeneralNotificationWindow(const std::string& message, float duration, Callback onClosed);
    void HideGeneralNotificationWindow();

    // --- the competition's ranking board and the ceremony's panels ---------------------
    /// The ranking board as its own class; null when the scene's board is a plain panel or missing.
    FishingCeremonyRankingBoard* GetRankingBoard() const;
    /// Billboard on or off; the board takes the transform's world position, rotation and local scale.
    void SetupRankingBoardPosition(const Engine::Transform& transform, bool canBillboard);
    void ShowRankingBoardWithSound();
    void HideRankingBoardAllElement();
    void SetRankingBoardData(const FishingPlayer& player);
    void ShowRankingInRankingBoard();
    void HideRankingInRankingBoard();
    void ShowFishingScoreWindow(int rank, bool isPointScore, const std::string& title);
    void SetFishingScoreWindowTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void SetScoreInFishingScoreWindow(int score);
    void SetScoreInFishingScoreWindow(float score);
    void HideFishingScoreWindow();
    void ShowCompetitionMedalWindow(int rank, int medalCount);
    void SetCompetitionMedalWindowTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void HideCompetitionMedalWindow();
    void ShowCompetitionPossessionMedal(Callback onFinished, int previousMedalCount, int currentMedalCount);
    void SetCompetitionPossessionMedal(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void HideCompetitionPossessionMedal();
    void ShowCompetitionPossessionPrize(const MasterShopItem& masterShopItem);
    void SetCompetitionPossessionPrize(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void HideCompetitionPossessionPrize();

    // --- players' score boards ------------------------------------------------------
    /// Once per fishing player on every client when the player object is ready:
    /// the player takes the next board index, in registration order (the local
    /// player's included); another player's board is shown, in the seat's colour,
    /// following the given transform (the head); the local player's stays hidden.
    /// A second registration of an id is refused with an error.
    void RegisterPlayer(int playerId, int playerIndex, bool isSelf, Engine::Transform* playerTransform);
    /// Forwarded to the player's board; an unknown id or a missing board changes nothing.
    void SetPlayerScoreBoardScore(int playerId, float score);
    void SetPlayerScoreBoardRank(int playerId, int rank);
    void HidePlayerScoreBoard(int playerId);
    /// The registered player's board index; -1 (with an error) for an id never registered.
    int GetIndex(int playerId) const;
    /// The registered player's board; null for an unknown id or a missing board.
    FishingPlayerScoreBoard* GetPlayerScoreBoard(int playerId) const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    /// Hides a UI-group window through UIManager; a missing window runs nothing.
    void HideGroup(UI3DGroup* window, Callback onFinish);
    static void CopyPose(const Engine::Transform& from, UI3DGroup* window);
};

} // namespace ZUNT::VR::Morv
