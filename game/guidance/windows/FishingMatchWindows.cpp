/*
 * Builds the object trees of the fishing windows in code and connects their components. Build
 * makes each match window under the UI manager's object and stores it in the manager's fields,
 * while BuildTutorialWindow returns its panel to the caller. Small helpers create canvases,
 * labels, images, badges and pointable controls, and the window builders combine them. Click
 * handlers hold an Engine::Ref to their window and look it up at each press, so a press does
 * nothing once the reference yields null.
 */
#include "game/guidance/windows/FishingMatchWindows.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/Layers.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#include "game/foundation/TransformFollower.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/guidance/windows/FishingBaitSelectDetailWindow.h"
#include "game/guidance/windows/FishingBaitSelectWindow.h"
#include "game/guidance/windows/FishingCoolerBoxTipsWindow.h"
#include "game/guidance/windows/FishingGeneralNotificationWindow.h"
#include "game/guidance/windows/FishingGlobalMenu.h"
#include "game/guidance/windows/FishingMoveConfirmWindow.h"
#include "game/guidance/windows/FishingPlayerScoreBoard.h"
#include "game/guidance/windows/FishingRodSelectDetailWindow.h"
#include "game/guidance/windows/FishingRodSelectWindow.h"
#include "game/guidance/windows/FishingTackleSelectionModeSelectWindow.h"
#include "game/guidance/windows/FishingTutorialWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::FishingMatchWindows {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;

// Canvas scales its object by 1 / 1000 = 0.001, so an element 160 units wide under a canvas spans
// 0.16 in the window's own units, the width of one button.
constexpr float CANVAS_UNITS_PER_METRE = 1000.0f;
// Measured in the window's units, not canvas units, because the controls are placed beside the
// canvas and not under it. The depth of 0.02 applies to the pointing collider; the hover collider
// sets its own.
const Vector3 BUTTON_SIZE(0.16f, 0.08f, 0.02f);
/// A score board floats this far above the head it follows.
const Vector3 SCORE_BOARD_OFFSET(0.0f, 0.45f, 0.0f);
// One length for both showing and hiding, since the two share a single tweener.
constexpr float NOTIFICATION_TWEEN_SECS = 0.25f;

// Only the canvas object is scaled down. Buttons and cells hang from the window or page object
// instead, so their positions stay in unscaled units.
SceneObject* Canvas(World& world, SceneObject* parent) {
    SceneObject* object = world.CreateObject("Canvas", parent);
    object->AddComponent<Engine::UI::Canvas>();
    object->GetTransform().SetLocalScale(Vector3(1.0f / CANVAS_UNITS_PER_METRE));
    return object;
}

/// A label in the font every interface is authored with; the scene's opening swaps it for the language's.
Engine::UI::Text* Text(World& world, SceneObject* canvas, const char* name) {
    auto* text = world.CreateObject(name, canvas)->AddComponent<Engine::UI::Text>();
    text->font = world.resources.Load<Engine::FontAsset>(std::string(LocalizationUI::RESOURCE_PATH_ZUNT_FONTS) + "ja/" +
                                                         std::string(LocalizationUI::DEFAULT_FONT_NAME));
    return text;
}

Engine::UI::Image* Image(World& world, SceneObject* canvas, const char* name) {
    return world.CreateObject(name, canvas)->AddComponent<Engine::UI::Image>();
}

// Returns the object and not its Image, because a badge is switched on and off as a whole with
// SetActive.
SceneObject* Badge(World& world, SceneObject* canvas, const char* name) {
    SceneObject* object = world.CreateObject(name, canvas);
    object->AddComponent<Engine::UI::Image>();
    return object;
}

/// A pointable 3D control of class T at a place of its window.
template <class T>
T* Control(World& world, SceneObject* parent, const std::string& name, const Vector3& position) {
    SceneObject* object = world.CreateObject(name, parent);
    // The control is put together while inactive and switched on at the end, so it becomes active
    // with its place, its flags and both colliders already set.
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(position);
    auto* control = object->AddComponent<T>();
    control->allowPointing = true;
    control->allowHovering = true;
    // Pointing and hovering use separate child colliders on separate layers, found by their fixed
    // names. Both are given the same control.
    UI3DSelectableCollider::CreateChild(*object, UI3DSelectable::POINT_COLLIDER_NAME, Layers::UI3DPointableObject,
                                        BUTTON_SIZE, control);
    // Same width and height as the pointing box but 0.1 deep instead of 0.02, so hovering starts
    // further from the face of the button.
    UI3DSelectableCollider::CreateChild(*object, UI3DSelectable::HOVER_COLLIDER_NAME, Layers::UI3DHoverableObject,
                                        Vector3(BUTTON_SIZE.x, BUTTON_SIZE.y, 0.1f), control);
    object->SetActive(true);
    return control;
}

// Adds the click handler to a plain UI3DButton and returns its object, so that a caller can keep
// it for showing and hiding, as the global menu does with its lobby button.
SceneObject* Button(World& world, SceneObject* parent, const char* name, const Vector3& position,
                    std::function<void()> onClick) {
    UI3DButton* button = Control<UI3DButton>(world, parent, name, position);
    button->OnClick.AddListener(std::move(onClick));
    return &button->Owner();
}

/// A window object with its group; it hides itself at its first frame unless it is shown by then.
template <class Group>
Group* Window(World& world, SceneObject* parent, const char* name) {
    SceneObject* object = world.CreateObject(name, parent);
    return object->AddComponent<Group>();
}

FishingGlobalMenu* BuildGlobalMenu(World& world, SceneObject* root) {
    auto* menu = Window<FishingGlobalMenu>(world, root, "GlobalMenu");
    SceneObject* o = &menu->Owner();
    Engine::Ref<FishingGlobalMenu> ref(menu);
    // Turns a pointer to one of the menu's submit methods into a click handler. The inner lambda
    // captures the reference and the method pointer by value, because both locals are gone by the
    // time a button is pressed.
    auto action = [ref](void (FishingGlobalMenu::*submit)()) {
        return [ref, submit] {
            if (FishingGlobalMenu* m = ref.Get()) (m->*submit)();
        };
    };
    // Four buttons in one row, 0.2 apart and 0.16 wide, which leaves a gap of 0.04 between
    // neighbours. A wider BUTTON_SIZE would make their colliders overlap from 0.2 on.
    Button(world, o, "MovementModeButton", Vector3(-0.3f, 0.1f, 0.0f), action(&FishingGlobalMenu::SubmitMovementMode));
    Button(world, o, "SelectRodButton", Vector3(-0.1f, 0.1f, 0.0f), action(&FishingGlobalMenu::SubmitSelectRod));
    Button(world, o, "SelectBaitButton", Vector3(0.1f, 0.1f, 0.0f), action(&FishingGlobalMenu::SubmitSelectBait));
    Button(world, o, "CoolerBoxButton", Vector3(0.3f, 0.1f, 0.0f), action(&FishingGlobalMenu::SubmitCoolerBox));
    // The one button kept in a field, because SetActiveBackToLobbyButton has to reach it later.
    menu->backToLobbyButton =
        Button(world, o, "BackToLobbyButton", Vector3(0.0f, -0.1f, 0.0f), action(&FishingGlobalMenu::SubmitBackToLobby));
    SceneObject* canvas = Canvas(world, o);
    // The menu's setters write to the fields filled from here on, so a figure appears only if both
    // its main and its shadow field are connected.
    menu->fishCountText = Text(world, canvas, "FishCount");
    menu->fishCountShadowText = Text(world, canvas, "FishCountShadow");
    menu->rodImage = Image(world, canvas, "Rod");
    menu->rodShadowImage = Image(world, canvas, "RodShadow");
    menu->riverTypeImage = Badge(world, canvas, "RiverType");
    menu->seaTypeImage = Badge(world, canvas, "SeaType");
    menu->riverAndSeaTypeImage = Badge(world, canvas, "RiverAndSeaType");
    menu->baitImage = Image(world, canvas, "Bait");
    menu->baitShadowImage = Image(world, canvas, "BaitShadow");
    menu->baitCountText = Text(world, canvas, "BaitCount");
    menu->baitCountShadowText = Text(world, canvas, "BaitCountShadow");
    menu->artificialTypeImage = Badge(world, canvas, "ArtificialType");
    menu->naturalTypeImage = Badge(world, canvas, "NaturalType");
    menu->cameraDistance = 1.5f;
    return menu;
}

template <class Dialog>
Dialog* BuildDialog(World& world, SceneObject* root, const char* name, bool withCancelButton) {
    // Works for a group class that has Submit and a cameraDistance field; Cancel is optional.
    auto* dialog = Window<Dialog>(world, root, name);
    SceneObject* o = &dialog->Owner();
    Canvas(world, o);
    Engine::Ref<Dialog> ref(dialog);
    // A lone submit button sits in the middle at x = 0. With a cancel button it moves to -0.12,
    // mirroring the other at 0.12.
    Button(world, o, "SubmitButton", Vector3(withCancelButton ? -0.12f : 0.0f, -0.1f, 0.0f), [ref] {
        if (Dialog* d = ref.Get()) d->Submit();
    });
    // Checked at compile time, so a dialog class without Cancel can still use this template. For
    // such a class the block disappears and no cancel button is made, whatever withCancelButton
    // says.
    if constexpr (requires(Dialog& d) { d.Cancel(); }) {
        if (withCancelButton)
            Button(world, o, "CancelButton", Vector3(0.12f, -0.1f, 0.0f), [ref] {
                if (Dialog* d = ref.Get()) d->Cancel();
            });
    }
    dialog->cameraDistance = 1.5f;
    return dialog;
}

// Fills the fields of one rod cell. The rod list and the rod-or-bait chooser both use it, so a
// part added here shows up in both.
void DressRodCell(World& w, FishingRodSelectListItem& cell, SceneObject* canvas) {
    cell.rodImage = Image(w, canvas, "Rod");
    cell.shadowImage = Image(w, canvas, "RodShadow");
    cell.riverTypeImage = Badge(w, canvas, "RiverType");
    cell.seaTypeImage = Badge(w, canvas, "SeaType");
    cell.riverAndSeaTypeImage = Badge(w, canvas, "RiverAndSeaType");
    cell.parameterDownModel = Badge(w, canvas, "ParameterDown");
}

// The bait counterpart of DressRodCell, also shared by the list and the chooser. It has count
// texts, which a rod cell lacks.
void DressBaitCell(World& w, FishingBaitSelectListItem& cell, SceneObject* canvas) {
    cell.baitImage = Image(w, canvas, "Bait");
    cell.shadowImage = Image(w, canvas, "BaitShadow");
    cell.baitCountText = Text(w, canvas, "Count");
    cell.shadowCountText = Text(w, canvas, "CountShadow");
    cell.artificialTypeImage = Badge(w, canvas, "ArtificialType");
    cell.naturalTypeImage = Badge(w, canvas, "NaturalType");
}

/// The two alternating pages of a tackle list, each with its cells in a row of two lines.
template <class List, class Page, class Cell>
void BuildPages(World& world, List& list, const std::function<void(World&, Cell&, SceneObject*)>& dressCell) {
    SceneObject* o = &list.Owner();
    // Both pages are built in full, with their own cells, so the list can fill one while the other
    // is in use.
    Page* pages[2] = {};
    for (int p = 0; p < 2; ++p) {
        SceneObject* pageObject = world.CreateObject(p == 0 ? "PageA" : "PageB", o);
        Page* page = pageObject->AddComponent<Page>();
        for (int c = 0; c < TACKLE_CELLS_PER_PAGE; ++c) {
            // The column comes from c % 3 and the line from c < 3: cell 0 lands at (-0.2, 0.12),
            // cell 2 at (0.2, 0.12) and cell 4 at (0.0, -0.05). This fits six cells; with more per
            // page, cell 6 would fall on the place of cell 3, so TACKLE_CELLS_PER_PAGE cannot grow
            // without changing this formula.
            const Vector3 at(-0.2f + 0.2f * static_cast<float>(c % 3), c < 3 ? 0.12f : -0.05f, 0.0f);
            Cell* cell = Control<Cell>(world, pageObject, "Cell" + std::to_string(c), at);
            dressCell(world, *cell, Canvas(world, &cell->Owner()));
            // Appended in creation order, so the index in itemList equals the number in the cell's
            // name.
            page->itemList.emplace_back(cell);
        }
        pages[p] = page;
    }
    // Neither page is moved or hidden here. They share one place under the list, and PageA is
    // handed over as the first active page.
    list.activePage = pages[0];
    list.inactivePage = pages[1];
    Engine::Ref<List> ref(&list);
    // The paging buttons stand outside the cells: the left column ends at -0.2 - 0.08 = -0.28, and
    // this button begins at -0.42 + 0.08 = -0.34. Their height of 0.03 lies about midway between
    // the two lines of cells.
    list.prevButton = Button(world, o, "PrevButton", Vector3(-0.42f, 0.03f, 0.0f), [ref] {
        if (List* l = ref.Get()) l->PrevPage();
    });
    list.nextButton = Button(world, o, "NextButton", Vector3(0.42f, 0.03f, 0.0f), [ref] {
        if (List* l = ref.Get()) l->NextPage();
    });
    list.cameraDistance = 1.4f;
}

FishingRodSelectWindow* BuildRodSelect(World& world, SceneObject* root) {
    auto* list = Window<FishingRodSelectWindow>(world, root, "RodSelectWindow");
    // The template arguments are written out because the page type appears in no parameter, and
    // the cell type cannot be deduced from a plain function passed as a std::function.
    BuildPages<FishingRodSelectWindow, FishingRodSelectListPage, FishingRodSelectListItem>(
        world, *list, DressRodCell);
    // The pane is a child of the list object, so it moves along with the list and stays 0.25 below
    // its centre.
    SceneObject* detailObject = world.CreateObject("Detail", &list->Owner());
    detailObject->GetTransform().SetLocalPosition(Vector3(0.0f, -0.25f, 0.0f));
    SceneObject* canvas = Canvas(world, detailObject);
    auto* detail = detailObject->AddComponent<FishingRodSelectDetailWindow>();
    detail->rodNameText = Text(world, canvas, "Name");
    detail->rodLevelText = Text(world, canvas, "Level");
    detail->rodTypeText = Text(world, canvas, "Type");
    detail->abilityText = Text(world, canvas, "Ability");
    // Each pair holds the address of a field in the pane and the name for its object, so one loop
    // body can create and store all three gauges.
    for (auto [gauge, name] : {std::pair{&detail->attackGauge, "Attack"}, std::pair{&detail->dragGauge, "Drag"},
                               std::pair{&detail->controlGauge, "Control"}}) {
        Engine::UI::Image* image = Image(world, canvas, name);
        // A filled image with the horizontal method can be drawn across part of its width, which
        // lets a gauge show a value as a bar.
        image->type = Engine::UI::Image::Type::Filled;
        image->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
        *gauge = image;
    }
    list->detailWindow = detail;
    return list;
}

// Follows the same steps as the rod list, with bait pages and a pane made of three texts and no
// gauges.
FishingBaitSelectWindow* BuildBaitSelect(World& world, SceneObject* root) {
    auto* list = Window<FishingBaitSelectWindow>(world, root, "BaitSelectWindow");
    BuildPages<FishingBaitSelectWindow, FishingBaitSelectListPage, FishingBaitSelectListItem>(
        world, *list, DressBaitCell);
    SceneObject* detailObject = world.CreateObject("Detail", &list->Owner());
    detailObject->GetTransform().SetLocalPosition(Vector3(0.0f, -0.25f, 0.0f));
    SceneObject* canvas = Canvas(world, detailObject);
    auto* detail = detailObject->AddComponent<FishingBaitSelectDetailWindow>();
    detail->baitNameText = Text(world, canvas, "Name");
    detail->baitDescriptionText = Text(world, canvas, "Description");
    detail->baitCountText = Text(world, canvas, "Count");
    list->detailWindow = detail;
    return list;
}

/// The sound events on a holder of their own under the window, then their container.
SoundEventContainer* Sounds(World& world, SceneObject* window,
                            std::initializer_list<std::pair<std::string_view, const char*>> sounds) {
    SceneObject* holder = world.CreateObject("Sounds", window);
    for (const auto& [name, middlewareEvent] : sounds) {
        SceneObject* object = world.CreateObject(std::string(name), holder);
        object->AddComponent<Platform::SoundObject>();
        object->AddComponent<Platform::SoundEventComponent>(std::string_view(middlewareEvent));
        // Each sound has two names. The object and its SoundEvent carry the window's own constant,
        // while the component above gets the middleware event, such as PLAY_MV_SE_CANCEL for
        // CANCEL_SOUND.
        object->AddComponent<SoundEvent>()->eventName = std::string(name);
    }
    // Added after the loop, so the sound events already stand under the holder when the container
    // is created. Its root is the window, one level above the holder.
    auto* container = holder->AddComponent<SoundEventContainer>();
    container->rootObject = window;
    return container;
}

FishingTackleSelectionModeSelectWindow* BuildTackleSelectionMode(World& world, SceneObject* root) {
    using Window_ = FishingTackleSelectionModeSelectWindow;
    auto* window = Window<Window_>(world, root, "TackleSelectionModeSelectWindow");
    SceneObject* o = &window->Owner();
    Engine::Ref<Window_> ref(window);
    // The same pattern as in the global menu: the reference and the method pointer are copied into
    // the handler and outlive this function.
    auto action = [ref](void (Window_::*select)()) {
        return [ref, select] {
            if (Window_* w = ref.Get()) (w->*select)();
        };
    };
    // The cells themselves are the buttons: pointing at the rod chooses the rod list.
    auto* rod = Control<FishingRodSelectListItem>(world, o, "RodItem", Vector3(-0.12f, 0.0f, 0.0f));
    DressRodCell(world, *rod, Canvas(world, &rod->Owner()));
    rod->OnClick.AddListener(action(&Window_::OnSelectRod));
    auto* bait = Control<FishingBaitSelectListItem>(world, o, "BaitItem", Vector3(0.12f, 0.0f, 0.0f));
    DressBaitCell(world, *bait, Canvas(world, &bait->Owner()));
    bait->OnClick.AddListener(action(&Window_::OnSelectBait));
    // The window's fields point at the very cells that take the clicks, so the rod or bait picture
    // on display is also what the player presses.
    window->rodItem = rod;
    window->baitItem = bait;
    window->soundEventContainer = Sounds(world, o,
                                         {{Window_::SHOW_SOUND, "PLAY_MV_SE_WINDOWAPPEAR"},
                                          {Window_::SELECT_SOUND, "PLAY_MV_SE_SELECTS"},
                                          {Window_::CANCEL_SOUND, "PLAY_MV_SE_CANCEL"}});
    return window;
}

FishingGeneralNotificationWindow* BuildNotification(World& world, SceneObject* root) {
    SceneObject* object = world.CreateObject("GeneralNotificationWindow", root);
    // The tweener goes on the window's own object, so the scale from 0 to 1 grows the whole
    // notification, canvas included.
    auto* pop = object->AddComponent<ScaleTweener>();
    pop->SetFromToValues(Vector3(0.0f), Vector3(1.0f));
    pop->SetDurationSecs(NOTIFICATION_TWEEN_SECS);
    auto* tweens = object->AddComponent<UITweenerContainer>();
    // Both entries point at the same tweener and differ only in name and flag, so a change to its
    // values or duration affects showing and hiding alike.
    tweens->tweeners.push_back({FishingGeneralNotificationWindow::SHOW, pop, false});
    tweens->tweeners.push_back({FishingGeneralNotificationWindow::HIDE, pop, true});
    auto* window = object->AddComponent<FishingGeneralNotificationWindow>();
    window->text = Text(world, Canvas(world, object), "Message");
    window->tweenerContainer = tweens;
    // Switched off last, after the text and tweens are connected, so the notification starts
    // hidden.
    object->SetActive(false);
    return window;
}

FishingPlayerScoreBoard* BuildScoreBoard(World& world, SceneObject* root, int index) {
    SceneObject* object = world.CreateObject("PlayerScoreBoard" + std::to_string(index), root);
    // The board looks for this tweener on its own object when it is created, so it is added to the
    // same object and before the board.
    auto* grow = object->AddComponent<ScaleTweener>();
    // Looking at the board plays this forward to one and a half times its size; looking away plays
    // it back to normal.
    grow->SetFromToValues(Vector3(1.0f), Vector3(1.5f));
    grow->SetDurationSecs(0.2f);
    // Must also sit on the board's object: SetFollowTransform finds it there and hides the board
    // when there is none.
    auto* follower = object->AddComponent<TransformFollower>();
    follower->positionOffset = SCORE_BOARD_OFFSET;
    follower->rotationFollowType = ZUNT::VR::TransformFollower::RotationFollowType::FaceCamera;
    follower->flipForCanvas = true;
    SceneObject* canvas = Canvas(world, object);
    auto* board = object->AddComponent<FishingPlayerScoreBoard>();
    board->scoreText = Text(world, canvas, "Score");
    // The order matters, because SetRank shows the trophy at index i for place i + 1. Place 2
    // therefore shows index 1, which is Trophy2.
    for (int place = 1; place <= 3; ++place)
        board->trophies.emplace_back(Badge(world, canvas, ("Trophy" + std::to_string(place)).c_str()));
    return board;
}

} // namespace

// Call this once for a manager. The window fields would be overwritten by a second call, but
// playerScoreBoards is only appended to and would grow from six boards to twelve.
void Build(World& world, FishingUIManager& ui) {
    SceneObject* root = &ui.Owner();
    ui.fishingGlobalMenu = BuildGlobalMenu(world, root);
    ui.fishingMoveConfirmWindow = BuildDialog<FishingMoveConfirmWindow>(world, root, "MoveConfirmWindow", true);
    // These tips have a single button, so it takes the middle place.
    ui.fishingCoolerBoxTipsWindow = BuildDialog<FishingCoolerBoxTipsWindow>(world, root, "CoolerBoxTipsWindow", false);
    ui.fishingRodSelectWindow = BuildRodSelect(world, root);
    ui.fishingBaitSelectWindow = BuildBaitSelect(world, root);
    ui.fishingGeneralNotificationWindow = BuildNotification(world, root);
    // The index only names the object; the boards are otherwise built alike.
    for (int i = 0; i < SCORE_BOARD_COUNT; ++i) ui.playerScoreBoards.emplace_back(BuildScoreBoard(world, root, i));
    ui.fishingTackleSelectionModeSelectWindow = BuildTackleSelectionMode(world, root);
}

FishingTutorialWindow* BuildTutorialWindow(World& world, SceneObject* parent) {
    SceneObject* object = world.CreateObject("TutorialWindow", parent);
    SceneObject* canvas = Canvas(world, object);
    auto* window = object->AddComponent<FishingTutorialWindow>();
    // By picture type: the cast, the hook, the fight and the lift.
    for (const char* name : {"CastImage", "HookImage", "BattleImage", "PullImage"}) {
        SceneObject* image = Badge(world, canvas, name);
        image->SetActive(false);
        // The index in images follows the list above, from 0 for CastImage to 3 for PullImage, so
        // reordering the names changes which picture a type shows.
        window->images.emplace_back(image);
    }
    return window;
}

} // namespace ZUNT::VR::Morv::FishingMatchWindows
