/*
 * Builds the lobby's four room windows in code: the room detail, the room list, and the
 * confirmation and editor of the room id. Each builder makes the window object and its children
 * first, then has FinishWindow create the window's component, and finally stores the children in
 * that component's fields. The buttons are therefore made before the component they act on; their
 * handlers come from a Later, whose target is filled in once the component exists. Build hands the
 * finished components to the LobbyUIManager.
 */
#include "game/lobby/rooms/LobbyRoomWindows.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/interaction/ui/UI3DButton.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/rooms/LobbyRoomDetail.h"
#include "game/lobby/rooms/LobbyRoomDetailAvatar.h"
#include "game/lobby/rooms/LobbyRoomDetailGround.h"
#include "game/lobby/rooms/LobbyRoomIdWindows.h"
#include "game/lobby/rooms/LobbyRoomSelect.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::LobbyRoomWindows {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
namespace Parts = LobbyWindowParts;

/// The stands stand in a row this far apart, a little below and behind the window's centre.
constexpr float STAND_SPACING = 0.3f;
constexpr float GROUND_HEIGHT = -0.45f;
constexpr float GROUND_DEPTH = 0.4f;

// Centres the row on x = 0. If STAND_COUNT were 4, the stands would be at -0.45, -0.15, 0.15 and
// 0.45.
float StandX(int index) { return (static_cast<float>(index) - (STAND_COUNT - 1) * 0.5f) * STAND_SPACING; }

/// A plain object under parent at a local position.
SceneObject* Place(World& world, SceneObject* parent, const std::string& name, const Vector3& position = Vector3(0.0f)) {
    SceneObject* object = world.CreateObject(name, parent);
    object->GetTransform().SetLocalPosition(position);
    return object;
}

/// The text shown on a button of the window (the keypad's characters).
void SetButtonText(UI3DButton& button, const std::string& text) {
    // The label is found by its path below the button; a button without one keeps its look.
    if (SceneObject* label = button.Owner().Find("Canvas/Label"))
        if (auto* shown = label->GetComponent<Engine::UI::Text>()) shown->text = text;
}

LobbyRoomDetailGround* BuildGround(World& world, SceneObject* window, const std::string& name) {
    SceneObject* object = Place(world, window, name, Vector3(0.0f, GROUND_HEIGHT, GROUND_DEPTH));
    auto* ground = object->AddComponent<LobbyRoomDetailGround>();
    for (int i = 0; i < STAND_COUNT; ++i) {
        SceneObject* standObject = Place(world, object, "Stand" + std::to_string(i), Vector3(StandX(i), 0.0f, 0.0f));
        auto* stand = standObject->AddComponent<LobbyRoomDetailAvatarStand>();
        // The anchor and the flag are children of the stand, so they rise with it when SetHeight
        // moves it.
        stand->avatarAnchor = Place(world, standObject, "AvatarAnchor", Vector3(0.0f, 0.05f, 0.0f));
        SceneObject* flag = Place(world, standObject, "Flag", Vector3(0.1f, 0.25f, 0.0f));
        auto* cloth = world.CreateObject("Cloth", flag)->AddComponent<Engine::MeshRenderer>();
        cloth->meshName = "Flag";
        cloth->SetSharedMaterial(Engine::Material::Create("Morv/Stage"));
        stand->flagRenderers.emplace_back(cloth);
        stand->flagObject = flag;
        // Hidden until ShowFlag switches it on.
        flag->SetActive(false);
        // Added in building order, because LobbyRoomDetailGround::Stand uses the slot number as
        // the index into this list.
        ground->playerStandList.emplace_back(stand);
    }
    return ground;
}

/// One avatar slot: where the avatar stands, its level's name, its flag, the loading sign and the shadow.
LobbyRoomDetailAvatar* BuildSlot(World& world, SceneObject* window, int index) {
    // The slot is made directly under the window and not on a stand. That makes the window the
    // parent it remembers and goes back to on Clear.
    SceneObject* object = Place(world, window, "PlayerAvatar" + std::to_string(index));
    auto* slot = object->AddComponent<LobbyRoomDetailAvatar>();
    slot->avatarRoot = Place(world, object, "AvatarRoot");
    // The slot stands at a tiny scale on its stand; its plate is sized for that.
    SceneObject* plate = Place(world, object, "RankDisplay", Vector3(0.0f, -20.0f, -10.0f));
    SceneObject* canvas = Parts::WindowCanvas(world, plate, Vector2(0.25f, 0.08f));
    // Replaces the scale the canvas came with, as the slot's own STAND_SCALE already shrinks it.
    // At 0.0012 the 250 wide name becomes 0.3, just the distance between two stands, and the
    // plate's offset of -20 becomes -0.024.
    canvas->GetTransform().SetLocalScale(Vector3(1.0f));
    slot->nameText = Parts::Label(world, canvas, "Name", Vector2(250.0f, 50.0f), Vector2(20.0f, 0.0f), 0, 32);
    slot->flagImage = Parts::Picture(world, canvas, "Flag", Vector2(40.0f, 40.0f), Vector2(-100.0f, 0.0f));
    slot->rankDisplayObj = plate;
    // At STAND_SCALE the 60 becomes 0.072 above the slot's origin.
    slot->loadingObj = Place(world, object, "Loading", Vector3(0.0f, 60.0f, 0.0f));
    slot->fakeShadow = Place(world, object, "FakeShadow");
    // The left names are the keys PostSound looks up; the stand's AppearRoutine asks for
    // "PlayOnJoin" and "PlayOnStand". Renaming a key here alone would make its sound silent.
    slot->soundEventContainer = Parts::Sounds(world, object, {
        {"PlayOnJoin", "PLAY_MV_SE_MULTI_HI"},
        {"PlayOnStand", "PLAY_MV_SE_MULTI_DODAI"},
        {"PlayOnLeave", "PLAY_MV_SE_MULTI_LEAVING"},
    });
    return slot;
}

LobbyRoomDetail* BuildRoomDetail(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "RoomDetail", Vector3(0.0f));
    Parts::Later<LobbyRoomDetail> later;
    // The order matters: groundList expects the default ground at 0 and the sea at 1, and a braced
    // list is evaluated from left to right.
    std::vector<Engine::Ref<LobbyRoomDetailGround>> grounds = {BuildGround(world, window, "RiverGround"),
                                                               BuildGround(world, window, "SeaGround")};
    std::vector<Engine::Ref<LobbyRoomDetailAvatar>> slots;
    // As many slots as each ground has stands, so that slot i finds a stand i on either ground.
    for (int i = 0; i < STAND_COUNT; ++i) slots.emplace_back(BuildSlot(world, window, i));

    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(1.6f, 0.5f));
    SceneObject* roomId = nullptr;
    // Element hands the new object back through its last argument; the id label below needs it as
    // parent, so that hiding roomIdObject hides the text too.
    Parts::Element(world, canvas, "RoomId", Vector2(500.0f, 60.0f), Vector2(0.0f, 200.0f), &roomId);
    Engine::UI::Text* roomIdText = Parts::Label(world, roomId, "Id", Vector2(500.0f, 60.0f), Vector2(0.0f), 0, 44);
    SceneObject* remaining = nullptr;
    Parts::Element(world, canvas, "RemainingTime", Vector2(200.0f, 200.0f), Vector2(650.0f, 150.0f), &remaining);
    SceneObject* watch = nullptr;
    // The watch hangs under the remaining time, and the gauge and counter under the watch, so
    // switching off an outer object hides all that is inside it.
    Parts::Element(world, remaining, "Watch", Vector2(200.0f, 200.0f), Vector2(0.0f), &watch);
    Engine::UI::Image* gauge = Parts::Picture(world, watch, "Gauge", Vector2(180.0f, 180.0f));
    Engine::UI::Text* counter = Parts::Label(world, watch, "Counter", Vector2(160.0f, 80.0f), Vector2(0.0f), 0, 64);
    // This line and the next one take the same place on the canvas and would overlap if both were
    // visible.
    Engine::UI::Text* playerWait = Parts::Label(world, canvas, "PlayerWait", Vector2(900.0f, 60.0f), Vector2(0.0f, 120.0f), 0, 40);
    Engine::UI::Text* startWait = Parts::Label(world, canvas, "GameStartWait", Vector2(900.0f, 60.0f), Vector2(0.0f, 120.0f), 0, 40);

    // Both leave buttons have the same place and the same handler. They are separate objects so
    // that the ordinary and the master's layout can each show its own.
    UI3DButton* leave = Parts::Button(world, window, "LeaveButton", Vector3(-0.6f, -0.2f, -0.05f), 0, later(&LobbyRoomDetail::LeaveRoom));
    UI3DButton* masterLeave =
        Parts::Button(world, window, "MasterLeaveButton", Vector3(-0.6f, -0.2f, -0.05f), 0, later(&LobbyRoomDetail::LeaveRoom));
    UI3DButton* start = Parts::Button(world, window, "StartButton", Vector3(0.6f, -0.2f, -0.05f), 0, later(&LobbyRoomDetail::OnSubmitStart));
    // The two looks are children of the start button, so they disappear with it and can be swapped
    // while it stays.
    SceneObject* enabledLook = Place(world, &start->Owner(), "Enabled");
    SceneObject* disabledLook = Place(world, &start->Owner(), "Disabled");
    UI3DButton* switchRandom = Parts::Button(world, window, "SwitchRandomMatchButton", Vector3(0.6f, 0.05f, -0.05f), 0,
                                             later(&LobbyRoomDetail::OnSubmitSwitchRandomMatch));

    // The component is created only now, after its children. Until the target is set on the next
    // line, the handlers made above have no window to act on.
    auto* group = Parts::FinishWindow<LobbyRoomDetail>(world, window, {
        {"PlayTimeCount", "PLAY_MV_SE_MULTI_CLOCK"},
        {"StopTimeCount", "STOP_MV_SE_MULTI_CLOCK"},
    });
    *later.target = group;
    // Both lists are moved into the window; the local ones are not used after this.
    group->groundList = std::move(grounds);
    group->playerAvatarList = std::move(slots);
    group->roomIdObject = roomId;
    group->roomIdText = roomIdText;
    group->remainingTimeObject = remaining;
    group->watchObject = watch;
    group->timeCountImage = gauge;
    group->counterText = counter;
    // The window holds the label's object, not the text component, because the line is shown and
    // hidden as a whole.
    group->playerWaitText = &playerWait->Owner();
    group->gameStartWaitText = &startWait->Owner();
    group->leaveButton = &leave->Owner();
    group->masterLeaveButton = &masterLeave->Owner();
    group->startButton = &start->Owner();
    group->enableStartButtonObject = enabledLook;
    group->disableStartButtonObject = disabledLook;
    group->switchRandomMatchButton = &switchRandom->Owner();
    // Leaving is preselected, so a press made without choosing first does not start the match.
    group->defaultSelectedObject = &leave->Owner();
    // Until a room is joined the window shows nothing of one.
    group->Initialize(nullptr);
    return group;
}

LobbyRoomSelect* BuildRoomSelect(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "RoomSelect", Vector3(0.0f));
    Parts::Later<LobbyRoomSelect> later;
    std::vector<LobbyRoomSelectListItem*> entries;
    // The entries go downwards from y = 0.35 in steps of 0.14: 0.35, 0.21, 0.07. At a height of
    // 0.12 this leaves a gap of 0.02 between them. They get no click handler, as
    // LobbyRoomSelectListItem::OnSubmit does the work itself.
    for (int i = 0; i < ROOM_LIST_ENTRIES; ++i)
        entries.push_back(Parts::ButtonOf<LobbyRoomSelectListItem>(world, window, "Room" + std::to_string(i),
                                                                  Vector3(0.0f, 0.35f - 0.14f * static_cast<float>(i), 0.0f), 0, {},
                                                                  Vector2(0.6f, 0.12f)));
    Parts::Button(world, window, "UpdateButton", Vector3(-0.45f, -0.5f, 0.0f), 0, later(&LobbyRoomSelect::UpdateRoomList));
    Parts::Button(world, window, "CreateButton", Vector3(0.45f, -0.5f, 0.0f), 0, later(&LobbyRoomSelect::CreateRoom));
    auto* group = Parts::FinishWindow<LobbyRoomSelect>(world, window);
    *later.target = group;
    // Entries can be linked only here, since the list they report to did not exist when they were
    // made. Until SetRooms gives them a room they stay hidden.
    for (LobbyRoomSelectListItem* entry : entries) {
        entry->text = entry->Owner().Find("Canvas/Label")->GetComponent<Engine::UI::Text>();
        entry->list = group;
        entry->Owner().SetActive(false);
        // The order of items is the order on screen: SetRooms puts the first room into the topmost
        // entry.
        group->items.emplace_back(entry);
    }
    return group;
}

/// The id as it stands and, in its place while there is none, the placeholder.
struct IdLine {
    // The id is held as text because its characters change, the placeholder as an object because
    // it is only switched on and off.
    Engine::UI::Text* id = nullptr;
    SceneObject* empty = nullptr;
};

// Both labels are at the same height, since ShowId makes only one of them visible at a time.
IdLine BuildIdLine(World& world, SceneObject* canvas, float y) {
    Engine::UI::Text* id = Parts::Label(world, canvas, "Id", Vector2(500.0f, 80.0f), Vector2(0.0f, y), 0, 60);
    Engine::UI::Text* empty = Parts::Label(world, canvas, "EmptyId", Vector2(500.0f, 80.0f), Vector2(0.0f, y), 0, 40);
    // Six dashes, one for each character of a full id.
    empty->text = "------";
    return {id, &empty->Owner()};
}

LobbyConfirmRoomId* BuildConfirmRoomId(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "ConfirmRoomId", Vector3(0.0f));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(0.9f, 0.5f));
    const IdLine line = BuildIdLine(world, canvas, 100.0f);
    Parts::Later<LobbyConfirmRoomId> later;
    // The three buttons only pass the press on; what reset, edit and OK lead to is decided by the
    // callbacks given to SetData.
    Parts::Button(world, window, "ResetButton", Vector3(-0.3f, -0.1f, -0.02f), 0, later(&LobbyConfirmRoomId::OnSubmitReset));
    Parts::Button(world, window, "EditButton", Vector3(0.0f, -0.1f, -0.02f), 0, later(&LobbyConfirmRoomId::OnSubmitEdit));
    UI3DButton* ok = Parts::Button(world, window, "OkButton", Vector3(0.3f, -0.1f, -0.02f), 0, later(&LobbyConfirmRoomId::OnSubmitOk));
    auto* group = Parts::FinishWindow<LobbyConfirmRoomId>(world, window);
    *later.target = group;
    // SetData writes through these two fields, so the window shows the right id only after they
    // are set and SetData has been called.
    group->idText = line.id;
    group->emptyIdText = line.empty;
    group->defaultSelectedObject = &ok->Owner();
    return group;
}

LobbyEditRoomId* BuildEditRoomId(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "EditRoomId", Vector3(0.0f));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(1.0f, 0.9f));
    const IdLine line = BuildIdLine(world, canvas, 330.0f);
    Parts::Later<LobbyEditRoomId> later;
    // The keypad: five keys a row.
    std::vector<LobbyEditCharacterInput*> keys;
    // Copied into a string to have its length and characters by index; a longer set simply gives
    // more rows.
    const std::string characters = KEYPAD_CHARACTERS;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The button wants its handler before the key's input component can be added to it. The
        // shared Ref bridges this: the handler captures it by value, and it is filled at the end
        // of the pass. Each key has its own, so the handlers do not mix.
        auto key = std::make_shared<Engine::Ref<LobbyEditCharacterInput>>();
        // The remainder gives the column, the quotient the row. Key 7 is in column 2 of row 1: x =
        // -0.4 + 0.4 = 0 and y = 0.15 - 0.15 = 0.
        const Vector3 position(-0.4f + 0.2f * static_cast<float>(i % 5), 0.15f - 0.15f * static_cast<float>(i / 5), -0.02f);
        UI3DButton* button = Parts::Button(
            world, window, std::string("Key") + characters[i], position, 0,
            [key] {
                if (LobbyEditCharacterInput* input = key->Get()) input->OnSubmit();
            },
            Vector2(0.16f, 0.12f));
        SetButtonText(*button, std::string(1, characters[i]));
        auto* input = button->Owner().AddComponent<LobbyEditCharacterInput>();
        // Exactly one character, as OnSubmitCharacter refuses anything longer or empty.
        input->character = std::string(1, characters[i]);
        *key = input;
        keys.push_back(input);
    }
    Parts::Button(world, window, "ClearButton", Vector3(-0.3f, -0.2f, -0.02f), 0, later(&LobbyEditRoomId::OnSubmitClear));
    Parts::Button(world, window, "EraseButton", Vector3(0.0f, -0.2f, -0.02f), 0, later(&LobbyEditRoomId::OnSubmitErase));
    Parts::Button(world, window, "CancelButton", Vector3(-0.3f, -0.35f, -0.02f), 0, later(&LobbyEditRoomId::OnSubmitCancel));
    UI3DButton* ok = Parts::Button(world, window, "OkButton", Vector3(0.3f, -0.35f, -0.02f), 0, later(&LobbyEditRoomId::OnSubmitOk));
    // A picture on the canvas, separate from the button itself; LobbyEditRoomId::SetId colours it
    // to show whether OK would take the id.
    Engine::UI::Image* okImage = Parts::Picture(world, canvas, "OkButtonImage", Vector2(300.0f, 120.0f), Vector2(300.0f, -350.0f));
    auto* group = Parts::FinishWindow<LobbyEditRoomId>(world, window);
    *later.target = group;
    // Only now is there an editor to link to. A key without one ignores its press.
    for (LobbyEditCharacterInput* key : keys) key->editRoomId = group;
    group->idText = line.id;
    group->emptyIdText = line.empty;
    group->okButtonImage = okImage;
    group->defaultSelectedObject = &ok->Owner();
    return group;
}

} // namespace

// Callbacks of the list and id windows are left unset here. Whoever opens these windows has to
// supply them; until then their buttons do nothing.
void Build(World& world, SceneObject& root, LobbyUIManager& ui) {
    ui.roomDetail = BuildRoomDetail(world, root);
    ui.roomSelect = BuildRoomSelect(world, root);
    ui.confirmRoomId = BuildConfirmRoomId(world, root);
    ui.editRoomId = BuildEditRoomId(world, root);
}

} // namespace ZUNT::VR::Morv::LobbyRoomWindows
