/*
 * Single entry point through which the match drives its windows, world panels and score boards.
 * Menu-like windows are placed in front of the camera and handed to UIManager, which tracks the
 * active group; the result, ranking and ceremony panels are shown and hidden directly. Scene
 * references may be unset, and the methods test them before use, so a scene lacking a panel does
 * nothing for it. Score boards are assigned in order of registration, so RegisterPlayer has to
 * come before the other score board calls for that player.
 */
#include "game/guidance/windows/FishingUIManager.h"

#include "framework/core/Debug.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/fishing/fish/FishingBattleCircle.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/ceremony/FishingCeremonyRankingBoard.h"
#include "game/guidance/windows/FishingBaitSelectWindow.h"
#include "game/guidance/windows/FishingCompetitionMedalWindow.h"
#include "game/guidance/windows/FishingCompetitionPossessionMedal.h"
#include "game/guidance/windows/FishingCompetitionPossessionPrize.h"
#include "game/guidance/windows/FishingCoolerBoxTipsWindow.h"
#include "game/guidance/windows/FishingFishDetailWindow.h"
#include "game/guidance/windows/FishingFishLifeGauge.h"
#include "game/guidance/windows/FishingFishListWindow.h"
#include "game/guidance/windows/FishingGeneralNotificationWindow.h"
#include "game/guidance/windows/FishingGlobalMenu.h"
#include "game/guidance/windows/FishingMoveConfirmWindow.h"
#include "game/guidance/windows/FishingPlayerScoreBoard.h"
#include "game/guidance/windows/FishingResultCoolerBoxWindow.h"
#include "game/guidance/windows/FishingResultWindow.h"
#include "game/guidance/windows/FishingRodSelectWindow.h"
#include "game/guidance/windows/FishingScoreWindow.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

namespace M = Engine::Math;

// --- life cycle -----------------------------------------------------------------

void FishingUIManager::OnCreate() {
    // These panels are set up at creation, the possession panels and result windows on the first
    // frame. Calls that show one of them belong after its own set-up step.
    if (FishingFishLifeGauge* gauge = fishLifeGuage.Get()) gauge->Initialize();
    if (FishingBattleCircle* circle = battleCircle.Get()) circle->Initialize();
    if (FishingUIWindow* board = rankingBoard.Get()) board->Initialize();
    for (const auto& ref : playerScoreBoards)
        if (FishingPlayerScoreBoard* board = ref.Get()) board->Initialize();
    // No rank has been shown at this point, so Hide merely deactivates the panel without searching
    // for an effect.
    if (FishingScoreWindow* window = fishingScoreWindow.Get()) window->Hide();
    if (FishingCompetitionMedalWindow* window = fishingCompetitionMedalWindow.Get()) window->Initialize();
}

void FishingUIManager::OnFirstFrame() {
    if (FishingCompetitionPossessionMedal* panel = competitionPossessionMedal.Get()) panel->Initialize();
    if (FishingCompetitionPossessionPrize* panel = competitionPossessionPrize.Get()) panel->Initialize();
    if (FishingUIWindow* window = resultWindow.Get()) window->Initialize();
    if (FishingUIWindow* window = fishingResultCoolerBoxWindow.Get()) window->Initialize();
}

// --- placement ------------------------------------------------------------------

void FishingUIManager::SetTransformInFrontOfCamera(Engine::Transform& transform, float distanceFromCamera) {
    // Both the camera manager here and the UIManager used further down are dereferenced without a
    // test, so they must exist before any window is shown.
    CameraManager* camera = CameraManager::Instance();
    const Engine::Vector3 eye = camera->CameraPosition();
    Engine::Vector3 ahead = camera->CameraForward();
    // Dropping the vertical part keeps the window at eye height however far the head is tilted. A
    // view direction of (0.6, -0.8, 0) becomes (0.6, 0, 0) and then (1, 0, 0), so with the eye at
    // (0, 1.6, 0) and a distance of 2 the window lands at (2, 1.6, 0).
    ahead.y = 0.0f;
    // Looking straight up or down leaves no horizontal direction: the head's yaw stands in.
    ahead = M::SqrMagnitude(ahead) > 1e-8f ? M::Normalize(ahead) : camera->CameraForwardYOnly();
    transform.SetPosition(eye + ahead * distanceFromCamera);
    // Must follow the move, because the direction to the eye depends on the new position. Both
    // points share one height, so the window turns towards the player without tilting.
    transform.LookAt(eye);
}

// --- UI groups --------------------------------------------------------------------

void FishingUIManager::ShowWindowInFrontOfCamera(UI3DGroup* window, float distance) {
    // Tested here so that callers may pass an unset reference. The window is placed before the
    // group is shown, so it does not appear at its old spot first.
    if (!window) return;
    SetTransformInFrontOfCamera(window->GetTransform(), distance);
    UIManager::Instance()->ShowGroup(window, false);
}

// Opens the menu with a fresh set of callbacks and the current catch and tackle. Every callback is
// replaced on each call, an empty one included, so nothing from an earlier opening stays behind.
// If the menu is not assigned, the callbacks are dropped unused.
void FishingUIManager::ShowGlobalMenu(Callback onSubmitMovementMode, Callback onSubmitSelectRod,
                                      Callback onSubmitSelectBait, Callback onSubmitBackToLobby,
                                      Callback onSubmitCoolerBox, Callback onCancel, int fishCount,
                                      int coolerBoxCapacity, bool isCompetition, int rodId, int baitId) {
    FishingGlobalMenu* menu = fishingGlobalMenu.Get();
    if (!menu) return;
    SetTransformInFrontOfCamera(menu->GetTransform(), menu->GetCameraDistance());
    // Whether a lobby callback was given decides if the button is offered. This has to be read
    // before the std::move below, after which the parameter no longer reliably tells whether it
    // held a function.
    menu->SetActiveBackToLobbyButton(static_cast<bool>(onSubmitBackToLobby));
    menu->onSubmitMovementMode = std::move(onSubmitMovementMode);
    menu->onSubmitSelectRod = std::move(onSubmitSelectRod);
    menu->onSubmitSelectBait = std::move(onSubmitSelectBait);
    menu->onSubmitBackToLobby = std::move(onSubmitBackToLobby);
    menu->onSubmitCoolerBox = std::move(onSubmitCoolerBox);
    menu->onCancel = std::move(onCancel);
    // In a competition the catch is shown as a bare count; otherwise the cooler box capacity is
    // passed along with it.
    if (isCompetition)
        menu->SetFishCount(fishCount);
    else
        menu->SetFishCount(fishCount, coolerBoxCapacity);
    menu->SetRodImage(rodId);
    menu->SetBaitData(baitId);
    UIManager::Instance()->ShowGroup(menu, false);
}

// The callbacks are stored before the window is shown, so a submit or cancel straight after
// opening already reaches the new ones.
void FishingUIManager::ShowMoveConfirmWindow(Callback onSubmit, Callback onCancel) {
    FishingMoveConfirmWindow* window = fishingMoveConfirmWindow.Get();
    if (!window) return;
    window->onSubmit = std::move(onSubmit);
    window->onCancel = std::move(onCancel);
    ShowWindowInFrontOfCamera(window, window->GetCameraDistance());
}

void FishingUIManager::ShowCoolerBoxTipsWindow(Callback onSubmit, Callback onCancel) {
    FishingCoolerBoxTipsWindow* window = fishingCoolerBoxTipsWindow.Get();
    if (!window) return;
    window->onSubmit = std::move(onSubmit);
    window->onCancel = std::move(onCancel);
    ShowWindowInFrontOfCamera(window, window->GetCameraDistance());
}

// The window is placed, wired and filled before it becomes the active group. An index outside the
// list is allowed, for instance -1 when the equipped rod has no record: the window then opens on
// the first rod. An empty list is accepted as well.
void FishingUIManager::ShowRodSelectWindow(const std::vector<MasterRod>& rodList, int selectedIndex,
                                           std::function<void(const MasterRod&)> onSubmit, Callback onCancel) {
    FishingRodSelectWindow* window = fishingRodSelectWindow.Get();
    if (!window) return;
    SetTransformInFrontOfCamera(window->GetTransform(), window->GetCameraDistance());
    window->onSubmit = std::move(onSubmit);
    window->onCancel = std::move(onCancel);
    window->Initialize(selectedIndex, rodList);
    UIManager::Instance()->ShowGroup(window, false);
}

void FishingUIManager::ShowBaitSelectWindow(const std::vector<BaitData>& baitList, int selectedIndex,
                                            std::function<void(const BaitData&)> onSubmit, Callback onCancel) {
    FishingBaitSelectWindow* window = fishingBaitSelectWindow.Get();
    if (!window) return;
    SetTransformInFrontOfCamera(window->GetTransform(), window->GetCameraDistance());
    window->onSubmit = std::move(onSubmit);
    window->onCancel = std::move(onCancel);
    // Filled on each opening, so changes in the owned baits since the last time are picked up.
    window->Initialize(selectedIndex, baitList);
    UIManager::Instance()->ShowGroup(window, false);
}

// Common path for closing the windows that UIManager shows. onFinish may run before this method
// returns, as it does at once for a window that is already inactive, so callers should finish
// their own state changes before calling.
void FishingUIManager::HideGroup(UI3DGroup* window, Callback onFinish) {
    if (!window) return;
    // A window already hidden must not take the active group from whatever shows now.
    if (!window->Owner().ActiveSelf()) {
        if (onFinish) onFinish();
        return;
    }
    // An active window goes through UIManager, which also takes over the callback; from here on
    // this method no longer holds it.
    UIManager::Instance()->HideGroup(window, std::move(onFinish), false, nullptr);
}

// The scene reference has a more general type, so the cast checks that it really is the list
// window. If it is not, nothing is shown and neither callback is kept.
void FishingUIManager::ShowFishListWindow(std::function<void(int)> onSelect, Callback onCancel, FishingPlayer& fishingPlayer) {
    auto* window = dynamic_cast<FishingFishListWindow*>(fishingFishListWindow.Get());
    if (!window) return;
    // The player is passed by reference and the data is set before showing, so the list is filled
    // by the time it appears.
    window->SetData(std::move(onSelect), std::move(onCancel), fishingPlayer);
    ShowWindowInFrontOfCamera(window, window->GetCameraDistance());
}

// Works like the list window, with fishIndex choosing the fish to detail. The index is passed on
// unchecked, so the caller must give one that is valid for this player.
void FishingUIManager::ShowFishDetailWindow(Callback onCancel, int fishIndex, FishingPlayer& fishingPlayer) {
    auto* window = dynamic_cast<FishingFishDetailWindow*>(fishingFishDetailWindow.Get());
    if (!window) return;
    window->SetData(std::move(onCancel), fishIndex, fishingPlayer);
    ShowWindowInFrontOfCamera(window, window->GetCameraDistance());
}

void FishingUIManager::HideGlobalMenu(Callback onFinish) { HideGroup(fishingGlobalMenu.Get(), std::move(onFinish)); }

void FishingUIManager::HideMoveConfirmWindow(Callback onFinish) {
    HideGroup(fishingMoveConfirmWindow.Get(), std::move(onFinish));
}

// The empty callback is fine here because HideGroup tests it before calling it.
void FishingUIManager::HideCoolerBoxTipsWindow() { HideGroup(fishingCoolerBoxTipsWindow.Get(), {}); }

void FishingUIManager::HideFishListWindow(Callback onFinished) {
    HideGroup(fishingFishListWindow.Get(), std::move(onFinished));
}

void FishingUIManager::HideFishDetailWindow(Callback onFinished) {
    HideGroup(fishingFishDetailWindow.Get(), std::move(onFinished));
}

void FishingUIManager::HideRodSelectWindow() { HideGroup(fishingRodSelectWindow.Get(), {}); }

void FishingUIManager::HideBaitSelectWindow() { HideGroup(fishingBaitSelectWindow.Get(), {}); }

// True just while UIManager holds this very window as its active group. A window that is visible
// but has another group active in its place therefore gives false, as does an unset reference.
bool FishingUIManager::IsActiveFishListWindow() const {
    const UIGroup* window = fishingFishListWindow.Get();
    return window && UIManager::Instance()->ActiveGroup() == window;
}

bool FishingUIManager::IsActiveFishDetailWindow() const {
    const UIGroup* window = fishingFishDetailWindow.Get();
    return window && UIManager::Instance()->ActiveGroup() == window;
}

// Copies world position and rotation and leaves the scale alone. The pose is taken once, so the
// window does not follow the source afterwards.
void FishingUIManager::CopyPose(const Engine::Transform& from, UI3DGroup* window) {
    if (!window) return;
    window->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
}

// Showing the list places it in front of the camera again, so a pose set here lasts only if it is
// applied after ShowFishListWindow. The same goes for the detail window below.
void FishingUIManager::SetupFishListWindowPosition(const Engine::Transform& transform) {
    CopyPose(transform, fishingFishListWindow.Get());
}

void FishingUIManager::SetupFishDetailWindowPosition(const Engine::Transform& transform) {
    CopyPose(transform, fishingFishDetailWindow.Get());
}

// --- world panels -------------------------------------------------------------------

void FishingUIManager::ShowBattleCircle(const Engine::Vector3& position) {
    FishingBattleCircle* circle = battleCircle.Get();
    if (!circle) return;
    // Moved first, so the circle does not show up at the place of the previous fight.
    circle->SetPosition(position);
    circle->Show();
}

void FishingUIManager::HideBattleCircle() {
    if (FishingBattleCircle* circle = battleCircle.Get()) circle->Hide();
}

void FishingUIManager::SetBattleCircleScale(float scale) {
    if (FishingBattleCircle* circle = battleCircle.Get()) circle->SetScale(scale);
}

void FishingUIManager::SetBattleCircleColor(const Engine::Color& primaryColor, const Engine::Color& secondaryColor) {
    if (FishingBattleCircle* circle = battleCircle.Get()) circle->SetColor(primaryColor, secondaryColor);
}

// Starts the gauge for a new fish: position, visibility, then the fish's data. The overload
// without arguments passes neither place nor fish and is meant for bringing back a gauge that was
// set up earlier.
void FishingUIManager::ShowFishLifeGauge(const Engine::Vector3& position, const MasterFish& masterFish, bool unknown) {
    FishingFishLifeGauge* gauge = fishLifeGuage.Get();
    if (!gauge) return;
    // The given point is raised by a fixed height along the world's up axis, so callers pass the
    // fish's own position without adding an offset.
    gauge->SetPosition(position + Engine::Vector3(0.0f, FISH_LIFE_GAUGE_HEIGHT, 0.0f));
    gauge->Show();
    gauge->SetFishData(masterFish, unknown);
}

void FishingUIManager::ShowFishLifeGauge() {
    if (FishingFishLifeGauge* gauge = fishLifeGuage.Get()) gauge->Show();
}

void FishingUIManager::HideFishLifeGauge() {
    if (FishingFishLifeGauge* gauge = fishLifeGuage.Get()) gauge->Hide();
}

void FishingUIManager::SetFishLifeGaugeFillRate(float fillRate) {
    if (FishingFishLifeGauge* gauge = fishLifeGuage.Get()) gauge->SetFillRate(fillRate);
}

// Needs the concrete window type to fill in the fish, so a window of another type is neither
// filled nor shown. Hiding and reading the transform work on the base type and need no cast.
void FishingUIManager::ShowResultWindow(const FishInfo& fishInfo, int recordedFishGradePoint) {
    auto* window = dynamic_cast<FishingResultWindow*>(resultWindow.Get());
    if (!window) return;
    window->Setup(fishInfo, recordedFishGradePoint);
    window->Show({});
}

void FishingUIManager::ShowResultCoolerBoxWindow(int fishCount, int capacity) {
    auto* window = dynamic_cast<FishingResultCoolerBoxWindow*>(fishingResultCoolerBoxWindow.Get());
    if (!window) return;
    // The count is set before showing, so the panel does not open with the numbers of an earlier
    // catch.
    window->SetCapacity(fishCount, capacity);
    window->Show({});
}

void FishingUIManager::HideResultWindow(Callback onFinish) {
    if (FishingUIWindow* window = resultWindow.Get()) window->Hide(std::move(onFinish));
}

void FishingUIManager::HideResultCoolerBoxWindow() {
    if (FishingUIWindow* window = fishingResultCoolerBoxWindow.Get()) window->Hide({});
}

// Lends a pointer so that callers can place or attach the window themselves; the window keeps
// ownership. It is null when no window is assigned, so it must be tested before use.
Engine::Transform* FishingUIManager::GetResultWindowTransform() const {
    FishingUIWindow* window = resultWindow.Get();
    return window ? &window->GetTransform() : nullptr;
}

Engine::Transform* FishingUIManager::GetResultCoolerBoxWindowTransform() const {
    FishingUIWindow* window = fishingResultCoolerBoxWindow.Get();
    return window ? &window->GetTransform() : nullptr;
}

// Showing and hiding go through the base window type, so they work for any kind of board. Methods
// that touch the ranking contents go through GetRankingBoard and do nothing when the board is of
// another type.
void FishingUIManager::ShowRankingBoard() {
    if (FishingUIWindow* board = rankingBoard.Get()) board->Show({});
}

void FishingUIManager::HideRankingBoard() {
    if (FishingUIWindow* board = rankingBoard.Get()) board->Hide({});
}

// Shows a message for the given duration and reports its closing through onClosed. This window is
// timed by itself and does not go through UIManager, so the active group is not changed here.
void FishingUIManager::ShowGeneralNotificationWindow(const std::string& message, float duration, Callback onClosed) {
    FishingGeneralNotificationWindow* window = fishingGeneralNotificationWindow.Get();
    if (!window) {
        // Whoever waits for the window to close must still go on.
        if (onClosed) onClosed();
        return;
    }
    SetTransformInFrontOfCamera(window->GetTransform(), GENERAL_NOTIFICATION_CAMERA_DISTANCE);
    window->SetString(message);
    window->Show(duration, std::move(onClosed));
}

void FishingUIManager::HideGeneralNotificationWindow() {
    if (FishingGeneralNotificationWindow* window = fishingGeneralNotificationWindow.Get()) window->Hide();
}

// --- the ranking board and the ceremony's panels ------------------------------------

FishingCeremonyRankingBoard* FishingUIManager::GetRankingBoard() const {
    // The reference is held as the base window, so the cast gives null both for an unset board and
    // for one of another type. Callers test for null once and cover both cases.
    return dynamic_cast<FishingCeremonyRankingBoard*>(rankingBoard.Get());
}

// Places the board at a marker's pose and size. The billboard setting is handed over first and
// needs the ceremony board, while the pose is applied to any assigned window.
void FishingUIManager::SetupRankingBoardPosition(const Engine::Transform& transform, bool canBillboard) {
    FishingUIWindow* board = rankingBoard.Get();
    if (!board) return;
    if (FishingCeremonyRankingBoard* ranking = GetRankingBoard()) ranking->CanBillboard(canBillboard);
    board->GetTransform().SetPositionAndRotation(transform.Position(), transform.Rotation());
    // Position and rotation are copied in world space, but the scale is the local one. The sizes
    // match when the parents of both objects have the same scale; under a parent scaled by 2 the
    // board would appear twice as large as the marker.
    board->GetTransform().SetLocalScale(transform.LocalScale());
}

void FishingUIManager::ShowRankingBoardWithSound() {
    // The board is shown before its sound is requested. The sound needs the ceremony board, so
    // another kind of window appears silently.
    ShowRankingBoard();
    if (FishingCeremonyRankingBoard* board = GetRankingBoard()) board->PlayShowSound();
}

void FishingUIManager::HideRankingBoardAllElement() {
    if (FishingCeremonyRankingBoard* board = GetRankingBoard()) board->HideAllElement();
}

void FishingUIManager::SetRankingBoardData(const FishingPlayer& player) {
    if (FishingCeremonyRankingBoard* board = GetRankingBoard()) board->SetData(player);
}

void FishingUIManager::ShowRankingInRankingBoard() {
    if (FishingCeremonyRankingBoard* board = GetRankingBoard()) board->ShowRankingObject();
}

void FishingUIManager::HideRankingInRankingBoard() {
    if (FishingCeremonyRankingBoard* board = GetRankingBoard()) board->HideRankingObject();
}

// Sets place, unit and title, but not the number. Callers add that through
// SetScoreInFishingScoreWindow, and should pick the overload that fits isPointScore.
void FishingUIManager::ShowFishingScoreWindow(int rank, bool isPointScore, const std::string& title) {
    if (FishingScoreWindow* window = fishingScoreWindow.Get()) window->Show(rank, isPointScore, title);
}

void FishingUIManager::SetFishingScoreWindowTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    if (FishingScoreWindow* window = fishingScoreWindow.Get()) window->SetTransform(position, rotation);
}

// The argument's type picks the format: an int is written as a whole number, a float through the
// two-decimal pattern. A double matches neither overload better and will not compile without a
// cast.
void FishingUIManager::SetScoreInFishingScoreWindow(int score) {
    if (FishingScoreWindow* window = fishingScoreWindow.Get()) window->SetScore(score);
}

void FishingUIManager::SetScoreInFishingScoreWindow(float score) {
    if (FishingScoreWindow* window = fishingScoreWindow.Get()) window->SetScore(score);
}

void FishingUIManager::HideFishingScoreWindow() {
    if (FishingScoreWindow* window = fishingScoreWindow.Get()) window->Hide();
}

void FishingUIManager::ShowCompetitionMedalWindow(int rank, int medalCount) {
    if (FishingCompetitionMedalWindow* window = fishingCompetitionMedalWindow.Get()) window->Show(rank, medalCount);
}

void FishingUIManager::SetCompetitionMedalWindowTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    if (FishingCompetitionMedalWindow* window = fishingCompetitionMedalWindow.Get()) window->SetTransform(position, rotation);
}

void FishingUIManager::HideCompetitionMedalWindow() {
    if (FishingCompetitionMedalWindow* window = fishingCompetitionMedalWindow.Get()) window->Hide();
}

// Takes the medal counts from before and after the award, so the panel can present the change, and
// hands it the callback for when it is done.
void FishingUIManager::ShowCompetitionPossessionMedal(Callback onFinished, int previousMedalCount, int currentMedalCount) {
    if (FishingCompetitionPossessionMedal* panel = competitionPossessionMedal.Get())
        panel->Show(std::move(onFinished), previousMedalCount, currentMedalCount);
}

void FishingUIManager::SetCompetitionPossessionMedal(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    if (FishingCompetitionPossessionMedal* panel = competitionPossessionMedal.Get()) panel->SetTransform(position, rotation);
}

void FishingUIManager::HideCompetitionPossessionMedal() {
    if (FishingCompetitionPossessionMedal* panel = competitionPossessionMedal.Get()) panel->Hide();
}

// The item is passed by reference, so it must stay valid at least for the duration of this call.
void FishingUIManager::ShowCompetitionPossessionPrize(const MasterShopItem& masterShopItem) {
    if (FishingCompetitionPossessionPrize* panel = competitionPossessionPrize.Get()) panel->Show(masterShopItem);
}

void FishingUIManager::SetCompetitionPossessionPrize(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    if (FishingCompetitionPossessionPrize* panel = competitionPossessionPrize.Get()) panel->SetTransform(position, rotation);
}

void FishingUIManager::HideCompetitionPossessionPrize() {
    if (FishingCompetitionPossessionPrize* panel = competitionPossessionPrize.Get()) panel->Hide();
}

// --- players' score boards ----------------------------------------------------------

void FishingUIManager::RegisterPlayer(int playerId, int playerIndex, bool isSelf, Engine::Transform* playerTransform) {
    if (playerDictionary.contains(playerId)) {
        // Registering twice would hand the player a second board and skip one for everyone after it.
        DEBUG_LOG_ERROR("Player {0} is already registered with score board {1}", playerId, playerDictionary[playerId]);
        return;
    }
    // Boards are handed out in the order of registration, not by playerIndex, which is used just
    // for the colour. With playerCount at 2, this player gets board 2 and the next one board 3.
    // The number is used up even if there is no board for it, and also by the local player, whose
    // board stays hidden.
    const int index = playerCount++;
    // Entered before the lookup below, since GetPlayerScoreBoard finds the board through this
    // dictionary.
    playerDictionary.emplace(playerId, index);
    FishingPlayerScoreBoard* board = GetPlayerScoreBoard(playerId);
    if (!board) return;
    // Must come before SetFollowTransform, which hides a board that is not showing at that moment.
    if (!isSelf) board->Show();
    board->SetFontColor(MorvConstants::PlayerColor(playerIndex));
    // A board that is not shown hides itself here, so the local player's never appears.
    board->SetFollowTransform(playerTransform);
}

// For an unknown player, or one registered beyond the last board, the score is dropped without a
// log entry. Rank and hiding behave the same way.
void FishingUIManager::SetPlayerScoreBoardScore(int playerId, float score) {
    if (FishingPlayerScoreBoard* board = GetPlayerScoreBoard(playerId)) board->SetScore(score);
}

void FishingUIManager::SetPlayerScoreBoardRank(int playerId, int rank) {
    if (FishingPlayerScoreBoard* board = GetPlayerScoreBoard(playerId)) board->SetRank(rank);
}

void FishingUIManager::HidePlayerScoreBoard(int playerId) {
    if (FishingPlayerScoreBoard* board = GetPlayerScoreBoard(playerId)) board->Hide();
}

// Returns the board number given at registration, or -1 with an error in the log for an unknown
// player. Test for -1 before using the result as an index; the number may also lie past the end of
// playerScoreBoards.
int FishingUIManager::GetIndex(int playerId) const {
    auto found = playerDictionary.find(playerId);
    if (found == playerDictionary.end()) {
        DEBUG_LOG_ERROR("Player {0} is not registered", playerId);
        return -1;
    }
    return found->second;
}

FishingPlayerScoreBoard* FishingUIManager::GetPlayerScoreBoard(int playerId) const {
    auto found = playerDictionary.find(playerId);
    // Having more players than boards is an accepted case: with 4 boards in the scene, a player
    // with number 4 gets null. The entry itself may also be unset, so callers must test the
    // returned pointer either way.
    if (found == playerDictionary.end() || found->second >= static_cast<int>(playerScoreBoards.size())) return nullptr;
    return playerScoreBoards[static_cast<size_t>(found->second)].Get();
}

} // namespace ZUNT::VR::Morv
