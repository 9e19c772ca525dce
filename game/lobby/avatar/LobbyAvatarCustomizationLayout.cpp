#include "game/lobby/avatar/LobbyAvatarCustomizationLayout.h"

#include <memory>
#include <string>
#include <utility>

#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/avatar/LobbyUIAvatarCategoryButton.h"
#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"
#include "game/lobby/avatar/LobbyUIAvatarItemButton.h"
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv::LobbyAvatarCustomizationLayout {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using Category = LobbyUIAvatarItemSelection::CustomizationCategory;
namespace Parts = LobbyWindowParts;

const Vector2 CELL{0.16f, 0.16f};
const Vector2 CELL_UNITS = CELL * Parts::CANVAS_UNITS_PER_METRE;
/// The avatar stands to the left of the panel, facing the player.
const Vector3 AVATAR_ANCHOR_POSITION{-0.7f, -0.6f, 0.2f};

/// One cell of a grid: its pictures on a small canvas, the loading marker, the frame, the lock with its animator and the price.
std::shared_ptr<Engine::TemplateAsset> ItemButtonTemplate() {
    auto made = std::make_shared<Engine::TemplateAsset>();
    made->builder = [](World& w) {
        LobbyUIAvatarItemButton* button =
            Parts::ButtonOf<LobbyUIAvatarItemButton>(w, nullptr, "AvatarItemButton", Vector3(0.0f), 0, {}, CELL);
        SceneObject* object = &button->Owner();
        object->SetActive(false);
        const Engine::Ref<LobbyUIAvatarItemButton> self(button);
        button->OnClick.AddListener([self] {
            if (LobbyUIAvatarItemButton* b = self.Get()) b->OnGridButtonPressed();
        });
        SceneObject* canvas = Parts::WindowCanvas(w, object, CELL);
        canvas->SetName("Pictures");
        button->thumbnailImage = Parts::Picture(w, canvas, "Thumbnail", CELL_UNITS);
        button->unequipImage = Parts::Picture(w, canvas, "Unequip", CELL_UNITS);
        SceneObject* part = nullptr;
        Parts::Element(w, canvas, "Loading", CELL_UNITS, Vector2(0.0f), &part);
        button->loading = part;
        Parts::Element(w, canvas, "Selected", CELL_UNITS, Vector2(0.0f), &part);
        part->AddComponent<Engine::UI::Image>();
        button->selected = part;
        Parts::Element(w, canvas, "Lock", CELL_UNITS, Vector2(0.0f), &part);
        part->AddComponent<Engine::UI::Image>();
        button->lockedObject = part;
        button->unlockAnimator = part->AddComponent<Engine::Animator>();
        part->AddComponent<LobbyUIAvatarItemButtonTargetRegistrar>();
        Parts::Element(w, canvas, "Price", CELL_UNITS, Vector2(0.0f), &part);
        button->purchaseRequiredObject = part;
        button->purchasePriceText = Parts::Label(w, part, "PriceText", Vector2(CELL_UNITS.x, 50.0f), Vector2(0.0f, -50.0f), 0, 32);
        object->SetActive(true);
        return object;
    };
    return made;
}

LobbyUIAvatarItemGrid* Grid(World& world, SceneObject* panel, const char* name, const Vector3& position, int columns, int rows) {
    SceneObject* object = world.CreateObject(name, panel);
    object->GetTransform().SetLocalPosition(position);
    auto* grid = object->AddComponent<LobbyUIAvatarItemGrid>();
    grid->buttonTemplate = ItemButtonTemplate();
    grid->columns = columns;
    grid->rows = rows;
    grid->gridWidth = CELL.x + 0.02f;
    grid->gridHeight = CELL.y + 0.02f;
    return grid;
}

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
    button->SetSelected(Category::FaceBase);
}

} // namespace

void Build(World& world, SceneObject& root, LobbyUIManager& ui) {
    SceneObject* screenObject = world.CreateObject("AvatarCustomization", &root);
    auto* screen = screenObject->AddComponent<LobbyUIAvatarCustomization>();
    SceneObject* levelBoard = Parts::WindowCanvas(world, screenObject, Vector2(0.5f, 0.08f));
    levelBoard->GetTransform().SetLocalPosition(Vector3(-0.7f, 0.5f, 0.0f));
    screen->levelText = Parts::Label(world, levelBoard, "LevelText", Vector2(500.0f, 80.0f), Vector2(0.0f), 0, 40);

    SceneObject* anchor = world.CreateObject("AvatarAnchor", screenObject);
    anchor->GetTransform().SetLocalPosition(AVATAR_ANCHOR_POSITION);

    SceneObject* panel = Parts::Window(world, screenObject, "AvatarItemSelection", Vector3(0.15f, 0.0f, 0.0f));
    Parts::Later<LobbyUIAvatarItemSelection> later;
    for (size_t i = 0; i < std::size(CATEGORIES); ++i)
        CategoryButton(world, panel, CATEGORIES[i], -0.4f + 0.16f * static_cast<float>(i));
    LobbyUIAvatarItemGrid* items = Grid(world, panel, "ItemGrid", Vector3(0.0f, 0.05f, 0.0f), ITEM_COLUMNS, ITEM_ROWS);
    LobbyUIAvatarItemGrid* flags = Grid(world, panel, "FlagGrid", Vector3(0.0f, 0.05f, 0.0f), FLAG_COLUMNS, FLAG_ROWS);
    const Vector2 arrow(0.1f, 0.16f);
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
    selection->defaultSelectedObject = &right->Owner();
    screen->itemSelection = selection;
    ui.avatarCustomization = screen;
}

} // namespace ZUNT::VR::Morv::LobbyAvatarCustomizationLayout
