/*
 * Builds the avatar customization screen: an item window with category buttons, two grids and
 * arrows, plus separate tint and skin tone windows. Each window is created inactive, filled, woken
 * by FinishWindow, and only then are its component's fields wired up. Since buttons are made
 * before the component that handles their clicks, their callbacks hold a shared reference that is
 * set once that component exists; until then a click does nothing. Build runs the whole sequence
 * and hands the finished screen to the UI manager at the end.
 */
#include "game/lobby/avatar/LobbyAvatarCustomizationLayout.h"

#include <memory>
#include <string>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "framework/interaction/ui/UICanvasPhysicalRaycaster.h"
#include "framework/interaction/ui/UICanvasSlider.h"
#include "game/avatar/AvatarView.h"

#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/avatar/LobbyUIAvatarCategoryButton.h"
#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"
#include "game/lobby/avatar/LobbyUIAvatarItemButton.h"
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"
#include "game/lobby/avatar/LobbyUIAvatarSkinTonePanel.h"
#include "game/lobby/avatar/LobbyUIAvatarTintPanel.h"
#include "game/lobby/avatar/LobbyUIAvatarTintSliderButton.h"
#include "game/lobby/menu/LobbyModelObjectButton.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR::Morv::LobbyAvatarCustomizationLayout {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using Category = LobbyUIAvatarItemSelection::CustomizationCategory;
namespace Parts = LobbyWindowParts;

// One grid cell in metres, with its canvas-unit twin of 160 by 160 below. Colliders and canvases
// take the first, pictures the second.
const Vector2 CELL{0.16f, 0.16f};
const Vector2 CELL_UNITS = CELL * Parts::CANVAS_UNITS_PER_METRE;
/// The avatar stands to the left of the panel, facing the player.
const Vector3 AVATAR_ANCHOR_POSITION{-0.7f, -0.6f, 0.2f};

/// One cell of a grid: its pictures on a small canvas, the loading marker, the frame, the lock with its animator and the price.
std::shared_ptr<Engine::TemplateAsset> ItemButtonTemplate() {
    auto made = std::make_shared<Engine::TemplateAsset>();
    // The builder captures nothing and makes a new, independent button on every call, so one
    // template can serve any number of cells.
    made->builder = [](World& w) {
        LobbyUIAvatarItemButton* button =
            Parts::ButtonOf<LobbyUIAvatarItemButton>(w, nullptr, "AvatarItemButton", Vector3(0.0f), 0, {}, CELL);
        SceneObject* object = &button->Owner();
        // ButtonOf returns the object already active, so it is switched off again while the
        // pictures and references go in, and back on at the end.
        object->SetActive(false);
        // The listener holds a Ref instead of a raw pointer, so a click after the button is gone
        // is ignored.
        const Engine::Ref<LobbyUIAvatarItemButton> self(button);
        button->OnClick.AddListener([self] {
            if (LobbyUIAvatarItemButton* b = self.Get()) b->OnGridButtonPressed();
        });
        SceneObject* canvas = Parts::WindowCanvas(w, object, CELL);
        // The button already has a child called "Canvas" that carries its label; the new name
        // keeps the two apart.
        canvas->SetName("Pictures");
        button->thumbnailImage = Parts::Picture(w, canvas, "Thumbnail", CELL_UNITS);
        button->unequipImage = Parts::Picture(w, canvas, "Unequip", CELL_UNITS);
        // One variable is reused for each element below, so every field must be assigned before
        // the next Element call overwrites it.
        SceneObject* part = nullptr;
        Parts::Element(w, canvas, "Loading", CELL_UNITS, Vector2(0.0f), &part);
        button->loading = part;
        Parts::Element(w, canvas, "Selected", CELL_UNITS, Vector2(0.0f), &part);
        part->AddComponent<Engine::UI::Image>();
        button->selected = part;
        Parts::Element(w, canvas, "Lock", CELL_UNITS, Vector2(0.0f), &part);
        part->AddComponent<Engine::UI::Image>();
        button->lockedObject = part;
        // The animator sits on the lock object itself, and the registrar is added to the same
        // object after it.
        button->unlockAnimator = part->AddComponent<Engine::Animator>();
        part->AddComponent<LobbyUIAvatarItemButtonTargetRegistrar>();
        Parts::Element(w, canvas, "Price", CELL_UNITS, Vector2(0.0f), &part);
        button->purchaseRequiredObject = part;
        // The label is a child of the price object, so hiding that object hides the text too. Text
        // id 0 keeps it free of localisation, as a price is a value and not an interface string.
        button->purchasePriceText = Parts::Label(w, part, "PriceText", Vector2(CELL_UNITS.x, 50.0f), Vector2(0.0f, -50.0f), 0, 32);
        object->SetActive(true);
        return object;
    };
    return made;
}

// Only sets up the grid component; the cells come from the template, and no button is created
// here. Each grid gets a template of its own.
LobbyUIAvatarItemGrid* Grid(World& world, SceneObject* panel, const char* name, const Vector3& position, int columns, int rows) {
    SceneObject* object = world.CreateObject(name, panel);
    object->GetTransform().SetLocalPosition(position);
    auto* grid = object->AddComponent<LobbyUIAvatarItemGrid>();
    grid->buttonTemplate = ItemButtonTemplate();
    grid->columns = columns;
    grid->rows = rows;
    // These are the size of one cell plus a 0.02 m gap, 0.18 m each way, not the extent of the
    // whole grid.
    grid->gridWidth = CELL.x + 0.02f;
    grid->gridHeight = CELL.y + 0.02f;
    return grid;
}

// Ties an object name to the category its button stands for. The position in the table also
// decides the button's place in the row.
struct CategoryRow {
    const char* name;
    Category category;
};
/// The category buttons along the top of the panel, in the screen's order.
constexpr CategoryRow CATEGORIES[] = {
    {"FaceBaseButton", Category::FaceBase}, {"FaceHairButton", Category::FaceHair},
    {"FaceAccessoryButton", Category::FaceAccessory}, {"CoverButton", Category::Cover},
    {"CoverAccessoryButton", Category::CoverAccessory}, {"FlagButton", Category::Flag},
};

// Makes one category button at height 0.36, with a mark for each of its two states. The click
// listener is added after creation because it needs the button itself.
void CategoryButton(World& world, SceneObject* panel, const CategoryRow& row, float x) {
    const Vector2 size(0.14f, 0.08f);
    LobbyUIAvatarCategoryButton* button =
        Parts::ButtonOf<LobbyUIAvatarCategoryButton>(world, panel, row.name, Vector3(x, 0.36f, 0.0f), 0, {}, size);
    button->category = row.category;
    const Engine::Ref<LobbyUIAvatarCategoryButton> self(button);
    button->OnClick.AddListener([self] {
        if (LobbyUIAvatarCategoryButton* b = self.Get()) b->OnButtonPressed();
    });
    SceneObject* canvas = Parts::WindowCanvas(world, &button->Owner(), size);
    canvas->SetName("Marks");
    button->selectedImage = Parts::Picture(world, canvas, "Selected", size * Parts::CANVAS_UNITS_PER_METRE);
    button->deselectedImage = Parts::Picture(world, canvas, "Deselected", size * Parts::CANVAS_UNITS_PER_METRE);
    // Every button is passed the same starting category, FaceBase, not its own. The call comes
    // last because the button's category and both images must be set first.
    button->SetSelected(Category::FaceBase);
}

/// A pointable square of the panel that reports resting, leaving and clicks, with a picture and a frame.
struct Square {
    // These pointers are plain views of objects in the scene; the struct owns none of them.
    LobbyModelObjectButton* button;
    Engine::UI::Image* picture;
    SceneObject* frame;
};
// Shared by the palette cells, the tint slots and the skin tones. Resting and leaving handlers are
// optional, and an empty one is never registered; the tint slots pass both empty.
Square PointableSquare(World& world, SceneObject* parent, const std::string& name, const Vector3& position,
                       std::function<void()> onClick, std::function<void()> onSelect, std::function<void()> onDeselect) {
    const Vector2 size(0.1f, 0.1f);
    auto* button = Parts::ButtonOf<LobbyModelObjectButton>(world, parent, name, position, 0, std::move(onClick), size);
    if (onSelect) button->selectEvents.AddListener(std::move(onSelect));
    if (onDeselect) button->deselectEvents.AddListener(std::move(onDeselect));
    SceneObject* canvas = Parts::WindowCanvas(world, &button->Owner(), size);
    canvas->SetName("Pictures");
    Engine::UI::Image* picture = Parts::Picture(world, canvas, "Image_Button", size * Parts::CANVAS_UNITS_PER_METRE);
    SceneObject* frame = nullptr;
    Parts::Element(world, canvas, "Image_Selected", size * Parts::CANVAS_UNITS_PER_METRE, Vector2(0.0f), &frame);
    frame->AddComponent<Engine::UI::Image>();
    // The frame starts hidden, and whoever receives the square decides when to show it.
    frame->SetActive(false);
    return {button, picture, frame};
}

/// The bar of one channel between its − and + buttons: a canvas of its own
/// that the laser points at, the track, and the marker the drag moves.
UICanvasSlider* SliderBar(World& world, SceneObject* parent, const std::string& name, float y,
                          std::function<void(float)> onMoved) {
    // In canvas units the bar is 440 by 60, which is why the marker below is 60 high.
    const Vector2 size(0.44f, 0.06f);
    SceneObject* canvas = Parts::WindowCanvas(world, parent, size);
    canvas->SetName(name);
    canvas->GetTransform().SetLocalPosition(Vector3(0.0f, y, 0.0f));
    canvas->AddComponent<UICanvasPhysicalRaycaster>();
    SceneObject* bar = nullptr;
    Parts::Element(world, canvas, "Image_Bar", size * Parts::CANVAS_UNITS_PER_METRE, Vector2(0.0f), &bar);
    // The image, the slider and the marker's objects are added while the bar is off. The handle,
    // range and listener are set after it is switched on again.
    bar->SetActive(false);
    bar->AddComponent<Engine::UI::Image>();
    auto* slider = bar->AddComponent<UICanvasSlider>();
    SceneObject* area = nullptr;
    Engine::UI::RectTransform& areaRect = Parts::Element(world, bar, "HandleArea", Vector2(0.0f), Vector2(0.0f), &area);
    // With anchors at opposite corners and a size of zero, the area stretches to exactly the bar's
    // rectangle and follows its size.
    areaRect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    SceneObject* marker = nullptr;
    Engine::UI::RectTransform& handle = Parts::Element(world, area, "Image_Marker", Vector2(12.0f, 60.0f), Vector2(0.0f), &marker);
    marker->AddComponent<Engine::UI::Image>()->raycastTarget = false;  // the laser lands on the bar under it
    bar->SetActive(true);
    slider->handleRect(&handle);
    // Whole steps from 0 to 255 match one 8-bit channel of a Color32.
    slider->minValue(0.0f);
    slider->maxValue(255.0f);
    slider->wholeNumbers(true);
    // Adding the listener after the range means that setting the limits cannot call onMoved.
    slider->onValueChanged().AddListener(std::move(onMoved));
    return slider;
}

/// The palette: seven colours, then the slider cell.
const std::vector<Color32> PALETTE = {
    {230, 60, 60, 255}, {240, 160, 40, 255}, {240, 220, 80, 255}, {70, 170, 90, 255},
    {60, 120, 220, 255}, {150, 90, 200, 255}, {240, 240, 240, 255}, {0, 0, 0, 255},
};

// Builds the palette, the tint slots and the slider overlay in one window, collecting the pieces
// in local lists. The panel component is added last and then receives them all.
LobbyUIAvatarTintPanel* BuildTintPanel(World& world, SceneObject* screen) {
    SceneObject* window = Parts::Window(world, screen, "AvatarTintSelection", Vector3(0.15f, 0.0f, -0.1f));
    auto* tint = window->AddComponent<LobbyUIAvatarTintSelection>();
    tint->tintGrid = window->AddComponent<LobbyUIAvatarTintGrid>();
    tint->tintGrid->tintColors = PALETTE;
    tint->sliderWindow = window->AddComponent<LobbyUIAvatarTintSelectionSliderWindow>();
    Parts::Later<LobbyUIAvatarTintPanel> later;
    // The lambdas copy this shared pointer, so the reference outlives the local helper and they
    // all see the panel once it is stored there.
    const auto target = later.target;
    std::vector<Square> cells;
    SceneObject* palette = world.CreateObject("Window_Palette", window);
    // Eight cells run from x -0.35 to 0.35 in steps of 0.1, the width of a square, so neighbours
    // touch. The index is captured as the cell number the panel gets back.
    for (size_t i = 0; i < PALETTE.size(); ++i) {
        const int cell = static_cast<int>(i);
        const Vector3 at(-0.35f + 0.1f * static_cast<float>(i), 0.1f, 0.0f);
        cells.push_back(PointableSquare(
            world, palette, "TintButton" + std::to_string(i), at,
            [target, cell] { if (auto* p = target->Get()) p->OnCellPressed(cell); },
            [target, cell] { if (auto* p = target->Get()) p->OnCellSelected(cell); },
            [target] { if (auto* p = target->Get()) p->OnCellDeselected(); }));
    }
    std::vector<Square> slots;
    // The slots start at x -0.15 with the same spacing, one row below the palette. They react to
    // clicks only.
    for (int k = 0; k < AvatarView::TINT_COLOR_SLOTS; ++k)
        slots.push_back(PointableSquare(world, palette, "TintIndexButton" + std::to_string(k),
                                        Vector3(-0.15f + 0.1f * static_cast<float>(k), -0.1f, 0.0f),
                                        [target, k] { if (auto* p = target->Get()) p->OnIndexButtonPressed(k); }, {}, {}));

    // The sliders, laid over the palette while open.
    SceneObject* sliders = world.CreateObject("Window_Slider", window);
    // The negative z offset goes the same way as the window's own -0.1 against the item window.
    sliders->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.05f));
    std::array<Engine::Ref<Engine::UI::Text>, 3> values;
    std::array<Engine::Ref<UICanvasSlider>, 3> bars;
    const char* channels[] = {"Red", "Green", "Blue"};
    // The loop index picks both the name and the Channel value, so the names must stay in the
    // order of that enum. Rows sit at y 0.15, 0.03 and -0.09.
    for (int c = 0; c < 3; ++c) {
        const auto channel = static_cast<LobbyUIAvatarTintPanel::Channel>(c);
        const float y = 0.15f - 0.12f * static_cast<float>(c);
        // False makes the minus button on the left, true the plus button on the right; the same
        // flag is passed on to OnStep as the direction.
        for (bool up : {false, true})
            Parts::ButtonOf<LobbyUIAvatarTintSliderButton>(
                world, sliders, std::string(channels[c]) + (up ? "Plus" : "Minus"), Vector3(up ? 0.3f : -0.3f, y, 0.0f), 0,
                [target, channel, up] { if (auto* p = target->Get()) p->OnStep(channel, up); }, Vector2(0.1f, 0.1f));
        bars[static_cast<size_t>(c)] = SliderBar(world, sliders, std::string(channels[c]) + "Bar", y,
                                                 [target, channel](float v) { if (auto* p = target->Get()) p->OnBarMoved(channel, v); });
        SceneObject* board = Parts::WindowCanvas(world, sliders, Vector2(0.1f, 0.08f));
        board->SetName(std::string(channels[c]) + "Value");
        board->GetTransform().SetLocalPosition(Vector3(-0.42f, y, 0.0f));
        // The label fills its 0.1 by 0.08 m board, which is 100 by 80 units.
        values[static_cast<size_t>(c)] = Parts::Label(world, board, "ValueText", Vector2(100.0f, 80.0f), Vector2(0.0f), 0, 40);
    }
    Parts::Button(world, sliders, "ResetButton", Vector3(0.0f, -0.25f, 0.0f), 0,
                  [target] { if (auto* p = target->Get()) p->OnSliderReset(); });
    SceneObject* previewBoard = Parts::WindowCanvas(world, sliders, Vector2(0.1f, 0.1f));
    // The height of 0.03 lines the preview up with the middle row, green.
    previewBoard->GetTransform().SetLocalPosition(Vector3(0.45f, 0.03f, 0.0f));
    Engine::UI::Image* preview = Parts::Picture(world, previewBoard, "ColorPreview", Vector2(100.0f, 100.0f));
    // Hidden from the start, so the palette is what shows first. The sliders exist already, and
    // the panel gets this object to open and close.
    sliders->SetActive(false);

    // This adds the panel and wakes the window in one go, before the fields below are filled.
    // Whatever the panel does on waking therefore has to manage with empty fields.
    auto* panel = Parts::FinishWindow<LobbyUIAvatarTintPanel>(world, window);
    *target = panel;
    panel->tintSelection = tint;
    // Cells were collected in palette order, so position i in both lists belongs to the cell whose
    // callbacks pass i.
    for (const Square& c : cells) {
        panel->cellImages.emplace_back(c.picture);
        panel->cellFrames.emplace_back(c.frame);
    }
    for (const Square& k : slots) {
        panel->indexImages.emplace_back(k.picture);
        panel->indexMarks.emplace_back(k.frame);
    }
    panel->sliderWindow = sliders;
    panel->valueTexts = values;
    panel->sliderBars = bars;
    panel->colorPreviewImage = preview;
    // Relies on the palette having at least one colour, since front() on an empty list is
    // undefined.
    panel->defaultSelectedObject = &cells.front().button->Owner();
    return panel;
}

// Follows the tint window's pattern with four fixed tones and no sliders.
LobbyUIAvatarSkinTonePanel* BuildSkinTonePanel(World& world, SceneObject* screen) {
    SceneObject* window = Parts::Window(world, screen, "AvatarSkinToneSelection", Vector3(0.15f, 0.0f, -0.1f));
    auto* tones = window->AddComponent<LobbyUIAvatarSkinToneSelection>();
    Parts::Later<LobbyUIAvatarSkinTonePanel> later;
    const auto target = later.target;
    SceneObject* contents = world.CreateObject("DispRoot", window);
    std::array<Engine::Ref<SceneObject>, 4> frames;
    Engine::Ref<SceneObject> first;
    // Object names count from 1 while the callbacks count from 0: "SkinToneButton1" reports tone
    // 0. The size of the frames array must match this count.
    for (int t = 0; t < 4; ++t) {
        Square tone = PointableSquare(
            world, contents, "SkinToneButton" + std::to_string(t + 1), Vector3(-0.15f + 0.1f * static_cast<float>(t), 0.0f, 0.0f),
            [target, t] { if (auto* p = target->Get()) p->OnTonePressed(t); },
            [target, t] { if (auto* p = target->Get()) p->OnToneSelected(t); },
            [target] { if (auto* p = target->Get()) p->OnToneDeselected(); });
        // Only the frame is kept; the square's picture is not passed to the panel.
        frames[static_cast<size_t>(t)] = tone.frame;
        if (t == 0) first = &tone.button->Owner();
    }
    // The loading object is a sibling of the contents, not a child, so either can be hidden
    // without the other.
    SceneObject* loading = world.CreateObject("Loading", window);
    auto* panel = Parts::FinishWindow<LobbyUIAvatarSkinTonePanel>(world, window);
    *target = panel;
    panel->skinToneSelection = tones;
    panel->dispRoot = contents;
    panel->loading = loading;
    panel->frames = frames;
    panel->defaultSelectedObject = first.Get();
    return panel;
}

} // namespace

// The order matters: the item window is finished first, then the two panels are built beside it
// under the screen object rather than inside it. Nothing is returned; the result is reached
// through the UI manager.
void Build(World& world, SceneObject& root, LobbyUIManager& ui) {
    SceneObject* screenObject = world.CreateObject("AvatarCustomization", &root);
    auto* screen = screenObject->AddComponent<LobbyUIAvatarCustomization>();
    SceneObject* levelBoard = Parts::WindowCanvas(world, screenObject, Vector2(0.5f, 0.08f));
    // The board shares the anchor's x of -0.7 and sits 1.1 m above it.
    levelBoard->GetTransform().SetLocalPosition(Vector3(-0.7f, 0.5f, 0.0f));
    screen->levelText = Parts::Label(world, levelBoard, "LevelText", Vector2(500.0f, 80.0f), Vector2(0.0f), 0, 40);

    // An empty object that serves only as a position; the item selection receives its transform.
    SceneObject* anchor = world.CreateObject("AvatarAnchor", screenObject);
    anchor->GetTransform().SetLocalPosition(AVATAR_ANCHOR_POSITION);

    SceneObject* panel = Parts::Window(world, screenObject, "AvatarItemSelection", Vector3(0.15f, 0.0f, 0.0f));
    Parts::Later<LobbyUIAvatarItemSelection> later;
    // Six buttons run from x -0.4 to 0.4. At 0.14 m wide and 0.16 m apart, they leave gaps of 0.02
    // m.
    for (size_t i = 0; i < std::size(CATEGORIES); ++i)
        CategoryButton(world, panel, CATEGORIES[i], -0.4f + 0.16f * static_cast<float>(i));
    // Both grids occupy the same spot and differ in name and in their numbers of columns and rows.
    LobbyUIAvatarItemGrid* items = Grid(world, panel, "ItemGrid", Vector3(0.0f, 0.05f, 0.0f), ITEM_COLUMNS, ITEM_ROWS);
    LobbyUIAvatarItemGrid* flags = Grid(world, panel, "FlagGrid", Vector3(0.0f, 0.05f, 0.0f), FLAG_COLUMNS, FLAG_ROWS);
    const Vector2 arrow(0.1f, 0.16f);
    // Each call on the helper wraps a member function in a callback bound to the same shared
    // reference, so the one assignment after FinishWindow brings all four buttons to life.
    UI3DButton* left = Parts::Button(world, panel, "LeftArrowButton", Vector3(-0.55f, 0.05f, 0.0f), 0,
                                     later(&LobbyUIAvatarItemSelection::OnLeftArrowButtonPressed), arrow);
    UI3DButton* right = Parts::Button(world, panel, "RightArrowButton", Vector3(0.55f, 0.05f, 0.0f), 0,
                                      later(&LobbyUIAvatarItemSelection::OnRightArrowButtonPressed), arrow);
    UI3DButton* skinTone = Parts::Button(world, panel, "SkinToneButton", Vector3(-0.2f, -0.3f, 0.0f), 0,
                                         later(&LobbyUIAvatarItemSelection::OnOpenSkinToneButtonPressed));
    UI3DButton* tint = Parts::Button(world, panel, "TintButton", Vector3(0.2f, -0.3f, 0.0f), 0,
                                     later(&LobbyUIAvatarItemSelection::OnOpenTintButtonPressed));
    SceneObject* flagBoard = Parts::WindowCanvas(world, panel, Vector2(0.12f, 0.08f));
    flagBoard->GetTransform().SetLocalPosition(Vector3(0.45f, 0.45f, 0.0f));
    Engine::UI::Image* flagImage = Parts::Picture(world, flagBoard, "AvatarFlag", Vector2(120.0f, 80.0f));

    // As with the panels, the window wakes here, and the references below arrive only afterwards.
    auto* selection = Parts::FinishWindow<LobbyUIAvatarItemSelection>(world, panel);
    *later.target = selection;
    selection->avatarCustomization = screen;
    selection->itemGrid = items;
    selection->flagGrid = flags;
    selection->leftArrowButton = left;
    selection->rightArrowButton = right;
    selection->skinToneButton = skinTone;
    selection->tintButton = tint;
    selection->avatarFlagImage = flagImage;
    selection->avatarAnchor = &anchor->GetTransform();
    // The right arrow is the default selection, so it has to exist whenever this window does.
    selection->defaultSelectedObject = &right->Owner();
    screen->itemSelection = selection;
    screen->tintSelection = BuildTintPanel(world, screenObject);
    screen->skinToneSelection = BuildSkinTonePanel(world, screenObject);
    // Handing the screen over last means the manager never holds one whose windows are still
    // missing.
    ui.avatarCustomization = screen;
}

} // namespace ZUNT::VR::Morv::LobbyAvatarCustomizationLayout
