/*
 * Builds the lobby's shop windows in code and stores them on LobbyUIManager. Build calls one
 * builder per window; a builder creates the window object, its canvas, texts and buttons, then
 * calls FinishWindow to get the window's component and assigns the parts to its fields. Buttons
 * are made before that component exists, so their handlers go through a Later object whose target
 * is filled in at the end. The three item shops share BuildList for their row of cells, and the
 * rod and avatar confirmations share one template.
 */
#include "game/lobby/shop/ShopWindows.h"

#include <string>
#include <vector>

#include "framework/core/tween/PositionTweener.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/menu/LobbyMenuLayout.h"
#include "game/lobby/shop/AvatarShop.h"
#include "game/lobby/shop/AvatarShopConfirm.h"
#include "game/lobby/shop/BaitShop.h"
#include "game/lobby/shop/BaitShopConfirm.h"
#include "game/lobby/shop/LobbySelectShopTypeButton.h"
#include "game/lobby/shop/LobbyShopSwipeListCell.h"
#include "game/lobby/shop/LobbyShopSwipeListWindow.h"
#include "game/lobby/shop/RodParameterWindow.h"
#include "game/lobby/shop/RodShop.h"
#include "game/lobby/shop/RodShopConfirm.h"
#include "game/lobby/shop/Shop.h"
#include "game/lobby/shop/ShopPurchaseWindow.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::ShopWindows {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
namespace Parts = LobbyWindowParts;
using Parts::Later;

/// A cell is this wide and tall; cells stand this far apart.
const Vector2 CELL_SIZE{0.26f, 0.34f};
// Measured from centre to centre, so cells 0.26 wide leave a gap of 0.04 between them.
constexpr float CELL_SPACING = 0.3f;

Engine::UI::Image* Picture(World& world, SceneObject* canvas, const std::string& name, const Vector2& size,
                           const Vector2& position) {
    SceneObject* object = nullptr;
    // Element hands the new object back through its last argument, and the image component is then
    // added to it.
    Parts::Element(world, canvas, name, size, position, &object);
    return object->AddComponent<Engine::UI::Image>();
}

/// One cell: a tinted background, the item's picture over its shadow, its kind, its price, the sold-out mark and the padlock.
LobbyShopSwipeListCell* BuildCell(World& world, SceneObject* row, int index) {
    // Centres the row on x = 0 for any cell count. With five cells, for example, index 0 gives (0
    // - 2) * 0.3 = -0.6 and index 4 gives 0.6; with four, the ends fall at -0.45 and 0.45.
    const float x = (static_cast<float>(index) - (CELLS_PER_PAGE - 1) * 0.5f) * CELL_SPACING;
    LobbyShopSwipeListCell* cell = nullptr;
    // The lambda sets cell through a reference, and the return at the end relies on ButtonWith
    // having run it by then.
    Parts::ButtonWith(world, row, "Cell" + std::to_string(index + 1), Vector3(x, 0.0f, 0.0f), 0, {}, CELL_SIZE,
                      [&world, &cell](SceneObject& object) -> UI3DButton* {
        SceneObject* background = world.CreateObject("Background", &object);
        // The quad sits slightly behind the cell's origin and the padlock slightly in front of it,
        // so that the canvas lies between the two.
        background->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.01f));
        background->GetTransform().SetLocalScale(Vector3(CELL_SIZE.x, CELL_SIZE.y, 0.01f));
        auto* renderer = background->AddComponent<Engine::MeshRenderer>();
        renderer->meshName = "Quad";
        renderer->SetMaterial(Engine::Material::Create("Morv/ShopCell"));

        // Sizes inside a canvas are laid out at 1000 to one unit of the canvas's own size: this
        // one is 0.26 wide, so the 240 wide price label leaves 10 free on either side.
        SceneObject* canvas = Parts::WindowCanvas(world, &object, CELL_SIZE);
        canvas->SetName("CellCanvas");
        // Made before the picture so as to lie under it, and shifted 6 to the right and 6 down
        // from it, which leaves a dark edge showing.
        Engine::UI::Image* shadow = Picture(world, canvas, "ItemShadow", Vector2(200.0f, 200.0f), Vector2(6.0f, 34.0f));
        shadow->color = Engine::Color(0.0f, 0.0f, 0.0f, 0.4f);
        Engine::UI::Image* picture = Picture(world, canvas, "Item", Vector2(200.0f, 200.0f), Vector2(0.0f, 40.0f));
        Engine::UI::Image* icon = Picture(world, canvas, "TypeIcon", Vector2(60.0f, 60.0f), Vector2(-90.0f, 130.0f));
        Engine::UI::Text* price = Parts::Label(world, canvas, "Price", Vector2(240.0f, 60.0f), Vector2(0.0f, -120.0f), 0, 40);
        // Takes the same rectangle as the price, so the two must not be shown together; the mark
        // therefore starts inactive.
        Engine::UI::Text* soldout = Parts::Label(world, canvas, "Soldout", Vector2(240.0f, 60.0f), Vector2(0.0f, -120.0f), 0, 40);
        soldout->text = SOLD_OUT_TEXT;
        soldout->Owner().SetActive(false);
        LobbyLock* lock = LobbyMenuLayout::BuildLock(world, object, "Lock", Vector3(0.0f, 0.04f, -0.02f));

        auto* pop = object.AddComponent<ScaleTweener>();
        // The cell pops up from nothing to full size. The end value is 1 because the background's
        // own scale already carries the cell's size.
        pop->SetFromToValues(Vector3(0.0f), Vector3(1.0f));
        pop->SetDurationSecs(Parts::WINDOW_TWEEN_SECS);

        // The cell is itself the button, which is why it is returned to ButtonWith as a
        // UI3DButton. It is added once its parts exist, so its fields can be filled at once.
        cell = object.AddComponent<LobbyShopSwipeListCell>();
        cell->priceLabel = price;
        cell->soldoutText = soldout;
        cell->itemImage = picture;
        cell->itemShadowImage = shadow;
        cell->typeIconImage = icon;
        cell->backgroundRenderer = renderer;
        cell->lobbyLock = lock;
        cell->scaleTweener = pop;
        cell->cellCanvas = canvas->GetComponent<Engine::UI::Canvas>();
        return cell;
    });
    return cell;
}

/// The row of cells with its arrows and the points label, on the window.
LobbyShopSwipeListWindow* BuildList(World& world, SceneObject* window, const Vector3& position) {
    SceneObject* listObject = world.CreateObject("SwipeList", window);
    listObject->GetTransform().SetLocalPosition(position);
    SceneObject* row = world.CreateObject("Row", listObject);
    std::vector<Engine::Ref<LobbyShopSwipeListCell>> cells;
    // Filled from left to right, so a cell's place in the vector is also its place in the row.
    for (int i = 0; i < CELLS_PER_PAGE; ++i) cells.emplace_back(BuildCell(world, row, i));

    // The canvas hangs on the list object and not on the row, so the arrows and the points label
    // stay still while the row slides.
    SceneObject* canvas = Parts::WindowCanvas(world, listObject, Vector2(1.7f, 0.5f));
    // The arrows reach the canvas's edges exactly: 820 plus half the width of 60 is 850, half of
    // the 1700 the canvas measures across.
    SceneObject* left = Parts::Label(world, canvas, "ArrowL", Vector2(60.0f, 120.0f), Vector2(-820.0f, 0.0f), 0, 80)->GetSceneObject();
    left->GetComponent<Engine::UI::Text>()->text = "<";
    SceneObject* right = Parts::Label(world, canvas, "ArrowR", Vector2(60.0f, 120.0f), Vector2(820.0f, 0.0f), 0, 80)->GetSceneObject();
    right->GetComponent<Engine::UI::Text>()->text = ">";
    Engine::UI::Text* points = Parts::Label(world, canvas, "FishingPoint", Vector2(400.0f, 60.0f), Vector2(600.0f, 230.0f), 0, 40);

    auto* slide = row->AddComponent<PositionTweener>();
    // The slide works in the row's local space, so it stays right wherever the list is placed in a
    // window and wherever that window stands.
    slide->useLocal = true;
    slide->SetDurationSecs(0.2f);
    SoundEventContainer* sounds = Parts::Sounds(world, listObject, {{"PlayOnSlide", "PLAY_MV_SE_SLIDE"}});
    auto* list = listObject->AddComponent<LobbyShopSwipeListWindow>();
    list->itemListCell = std::move(cells);
    list->allowL = left;
    list->allowR = right;
    list->listPositionTweener = slide;
    list->fishingPointLabel = points;
    list->soundEventContainer = sounds;
    return list;
}

Shop* BuildShop(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "Shop", Vector3(0.0f, -0.2f, 0.0f));
    // Stands in for the Shop that does not exist yet: the handlers made from it below find their
    // window through its target.
    Later<Shop> later;
    struct Door {
        const char* name;
        LobbySelectShopTypeButton::ButtonType type;
        // A pointer to the method a door runs, so one loop can build all three buttons; adding a
        // door means adding a row to the table.
        void (Shop::*action)();
        float x;
        const char* label;
    };
    const Door doors[] = {{"RodButton", LobbySelectShopTypeButton::ButtonType::Rod, &Shop::ChangeRodShop, -0.4f, "Rod"},
                          {"BaitButton", LobbySelectShopTypeButton::ButtonType::Bait, &Shop::ChangeBaitShop, 0.0f, "Bait"},
                          {"AvatarButton", LobbySelectShopTypeButton::ButtonType::Avatar, &Shop::ChangeAvatarShop, 0.4f, "Avatar"}};
    for (const Door& door : doors) {
        auto* button = Parts::ButtonOf<LobbySelectShopTypeButton>(world, window, door.name, Vector3(door.x, 0.0f, -0.02f), 0,
                                                                  later(door.action), Vector2(0.3f, 0.3f));
        button->buttonType = door.type;
        SceneObject* nameCanvas = Parts::WindowCanvas(world, button->GetSceneObject(), Vector2(0.3f, 0.08f));
        nameCanvas->SetName("TypeName");
        // The name floats just above its button: the button's top is at 0.15 and the label's lower
        // edge at 0.2 - 0.04 = 0.16.
        nameCanvas->GetTransform().SetLocalPosition(Vector3(0.0f, 0.2f, 0.0f));
        Parts::Label(world, nameCanvas, "Name", Vector2(300.0f, 80.0f), Vector2(0.0f), 0, 48)->text = door.label;
        // Starts hidden, and the button is given the object so it can be reached later; the text
        // is set beforehand.
        nameCanvas->SetActive(false);
        button->typeNameObject = nameCanvas;
    }
    // The turn buttons stand clear of the doors: the outer doors end at 0.4 + 0.15 = 0.55 and
    // these begin at 0.8 - 0.06 = 0.74.
    Parts::Button(world, window, "CounterLeftButton", Vector3(-0.8f, 0.0f, -0.02f), 0, later(&Shop::OnSubmitCounterLeft),
                  Vector2(0.12f, 0.12f));
    Parts::Button(world, window, "CounterRightButton", Vector3(0.8f, 0.0f, -0.02f), 0, later(&Shop::OnSubmitCounterRight),
                  Vector2(0.12f, 0.12f));
    // FinishWindow returns the Shop component. The target must be set after it, or the five
    // handlers above would have no shop to call.
    auto* group = Parts::FinishWindow<Shop>(world, window);
    *later.target = group;
    return group;
}

RodParameterWindow* BuildRodParameter(World& world, SceneObject* window) {
    // The card is a component on a child object, not a window of its own: it skips Window and
    // FinishWindow and belongs to the rod shop's window.
    SceneObject* object = world.CreateObject("RodParameter", window);
    object->GetTransform().SetLocalPosition(Vector3(0.45f, 0.35f, 0.0f));
    SceneObject* canvas = Parts::WindowCanvas(world, object, Vector2(0.6f, 0.4f));
    auto* card = object->AddComponent<RodParameterWindow>();
    card->rodNameText = Parts::Label(world, canvas, "Name", Vector2(580.0f, 60.0f), Vector2(0.0f, 160.0f), 0, 44);
    card->rodLevelText = Parts::Label(world, canvas, "Level", Vector2(280.0f, 50.0f), Vector2(-140.0f, 100.0f), 0, 36);
    card->rodTypeText = Parts::Label(world, canvas, "Type", Vector2(280.0f, 50.0f), Vector2(140.0f, 100.0f), 0, 36);
    const char* gauges[] = {"PowerGauge", "DragGauge", "ControlGauge"};
    // Runs parallel to the names above, so the two arrays must keep the same order or a gauge
    // would show another parameter's value.
    Engine::Ref<Engine::UI::Image>* slots[] = {&card->powerGauge, &card->dragGauge, &card->controllGauge};
    for (int i = 0; i < 3; ++i) {
        // The gauges stand at heights 40, -10 and -60; at 30 high, that leaves 20 between one bar
        // and the next.
        Engine::UI::Image* gauge = Picture(world, canvas, gauges[i], Vector2(500.0f, 30.0f), Vector2(0.0f, 40.0f - 50.0f * static_cast<float>(i)));
        // A filled image with a horizontal method draws only part of its width, which lets a gauge
        // show a value without being resized.
        gauge->type = Engine::UI::Image::Type::Filled;
        gauge->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
        *slots[i] = gauge;
    }
    card->abilityText = Parts::Label(world, canvas, "Ability", Vector2(580.0f, 60.0f), Vector2(0.0f, -150.0f), 0, 32);
    // Comes last because it can only reach the texts and gauges the card has already been given.
    card->Clear();
    return card;
}

/// A confirmation's texts and buy and cancel buttons; T is RodShopConfirm or AvatarShopConfirm.
template <class T>
T* BuildConfirm(World& world, SceneObject& root, const char* name) {
    // Placed at -0.2, in front of the shop windows at 0, since the question opens over the shop.
    SceneObject* window = Parts::Window(world, &root, name, Vector3(0.0f, 0.0f, -0.2f));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(0.9f, 0.6f));
    Engine::UI::Text* label = Parts::Label(world, canvas, "Message", Vector2(850.0f, 160.0f), Vector2(0.0f, 180.0f), 0, 44);
    Engine::UI::Text* price = Parts::Label(world, canvas, "Price", Vector2(400.0f, 60.0f), Vector2(-200.0f, 40.0f), 0, 44);
    Engine::UI::Text* owned = Parts::Label(world, canvas, "OwnedPoint", Vector2(400.0f, 60.0f), Vector2(200.0f, 40.0f), 0, 36);
    Later<T> later;
    // The handler names are taken from T, so a type used here needs OnSubmit and OnCancel without
    // arguments as well as the fields assigned below, in exactly this spelling.
    UI3DButton* buy = Parts::Button(world, window, "BuyButton", Vector3(-0.2f, -0.18f, -0.02f), BUY_TEXT_ID,
                                    later(&T::OnSubmit));
    UI3DButton* cancel = Parts::Button(world, window, "CancelButton", Vector3(0.2f, -0.18f, -0.02f), CANCEL_TEXT_ID,
                                       later(&T::OnCancel));
    SceneObject* buyImage = nullptr;
    // Relies on Parts::Button giving the button a child called Canvas with a Label in it; the
    // results of Find are used without a test, so those names have to stay in step.
    Parts::Element(world, &buy->GetTransform().Find("Canvas")->Owner(), "Image", Vector2(300.0f, 120.0f), Vector2(0.0f), &buyImage);
    auto* group = Parts::FinishWindow<T>(world, window);
    group->confirmLabel = label;
    group->priceText = price;
    group->ownedPointText = owned;
    group->buyButtonText = buy->GetTransform().Find("Canvas/Label")->Owner().GetComponent<Engine::UI::Text>();
    group->cancelButtonText = cancel->GetTransform().Find("Canvas/Label")->Owner().GetComponent<Engine::UI::Text>();
    group->buyButonImage = buyImage->AddComponent<Engine::UI::Image>();
    // Buy is the object selected when the window opens, not cancel.
    group->defaultSelectedObject = buy->GetSceneObject();
    *later.target = group;
    return group;
}

RodShop* BuildRodShop(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "RodShop", Vector3(0.0f, 0.0f, 0.0f));
    // The list fills the lower part of the window: its canvas is 0.5 high around -0.2 and so ends
    // at 0.05, below the card, whose lower edge is at 0.35 - 0.2 = 0.15.
    LobbyShopSwipeListWindow* list = BuildList(world, window, Vector3(0.0f, -0.2f, -0.02f));
    // An empty object that only marks where a sample hangs, to the left of the card.
    SceneObject* anchor = world.CreateObject("RodSampleAnchor", window);
    anchor->GetTransform().SetLocalPosition(Vector3(-0.4f, 0.35f, 0.0f));
    RodParameterWindow* card = BuildRodParameter(world, window);
    auto* group = Parts::FinishWindow<RodShop>(world, window);
    group->listWindow = list;
    group->rodSampleAnchor = anchor;
    group->rodParameter = card;
    return group;
}

BaitShop* BuildBaitShop(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "BaitShop", Vector3(0.0f, 0.0f, 0.0f));
    LobbyShopSwipeListWindow* list = BuildList(world, window, Vector3(0.0f, -0.2f, -0.02f));
    SceneObject* anchor = world.CreateObject("BaitSampleAnchor", window);
    anchor->GetTransform().SetLocalPosition(Vector3(-0.4f, 0.35f, 0.0f));
    // The bait's texts sit on a canvas directly under the window, with the place and size of the
    // rod shop's card, because the shop component holds them itself.
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(0.6f, 0.4f));
    canvas->GetTransform().SetLocalPosition(Vector3(0.45f, 0.35f, 0.0f));
    Engine::UI::Text* name = Parts::Label(world, canvas, "Name", Vector2(580.0f, 60.0f), Vector2(0.0f, 150.0f), 0, 44);
    Engine::UI::Text* info = Parts::Label(world, canvas, "Info", Vector2(580.0f, 200.0f), Vector2(0.0f, 20.0f), 0, 32);
    Engine::UI::Text* count = Parts::Label(world, canvas, "Count", Vector2(580.0f, 60.0f), Vector2(0.0f, -150.0f), 0, 36);
    auto* group = Parts::FinishWindow<BaitShop>(world, window);
    group->listWindow = list;
    group->baitSampleAnchor = anchor;
    group->baitNameText = name;
    group->baitInfoText = info;
    group->baitCountText = count;
    return group;
}

/// The bait count: the count between minus and plus buttons by ones and by tens, its price, buy and cancel.
BaitShopConfirm* BuildBaitShopConfirm(World& world, SceneObject& root) {
    // Has its own builder because it adds the count controls and because its fields for the points
    // label and the buy image are named differently from those BuildConfirm fills.
    SceneObject* window = Parts::Window(world, &root, "BaitShopConfirm", Vector3(0.0f, 0.0f, -0.2f));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(1.0f, 0.7f));
    Engine::UI::Text* label = Parts::Label(world, canvas, "Message", Vector2(950.0f, 120.0f), Vector2(0.0f, 260.0f), 0, 44);
    Engine::UI::Text* owned = Parts::Label(world, canvas, "OwnedPoint", Vector2(400.0f, 60.0f), Vector2(250.0f, 170.0f), 0, 36);
    // The count stands at height 60, which is the 0.06 of the step buttons, and reaches 0.08 to
    // either side; the inner buttons start at 0.2 - 0.06 = 0.14.
    Engine::UI::Text* count = Parts::Label(world, canvas, "Count", Vector2(160.0f, 80.0f), Vector2(0.0f, 60.0f), 0, 56);
    Engine::UI::Text* price = Parts::Label(world, canvas, "Price", Vector2(300.0f, 60.0f), Vector2(0.0f, -30.0f), 0, 44);
    Later<BaitShopConfirm> later;
    struct Step {
        const char* name;
        void (BaitShopConfirm::*action)();
        float x;
        const char* text;
        // A pointer to the field that will hold the button's background. It names a field without
        // needing a window, so the table can be written before one exists.
        Engine::Ref<Engine::UI::Image> BaitShopConfirm::*image;
    };
    const Step steps[] = {
        {"SubtractMultiButton", &BaitShopConfirm::SubtractMultiBuyCount, -0.36f, "-10", &BaitShopConfirm::substructMultiButtonBackgroundImage},
        {"SubtractButton", &BaitShopConfirm::SubtractBuyCount, -0.2f, "-1", &BaitShopConfirm::substructSingleButtonBackgroundImage},
        {"AddButton", &BaitShopConfirm::AddBuyCount, 0.2f, "+1", &BaitShopConfirm::addSingleButtonBackgroundImage},
        {"AddMultiButton", &BaitShopConfirm::AddMultiBuyCount, 0.36f, "+10", &BaitShopConfirm::addMultiButtonBackgroundImage},
    };
    // Keeps pointers into the steps array, which is valid because both live until the builder
    // returns.
    std::vector<std::pair<UI3DButton*, const Step*>> made;
    for (const Step& step : steps) {
        UI3DButton* button = Parts::Button(world, window, step.name, Vector3(step.x, 0.06f, -0.02f), 0, later(step.action),
                                           Vector2(0.12f, 0.1f));
        // The button is made with 0 where buy and cancel pass a text id, and its label is written
        // here instead.
        button->GetTransform().Find("Canvas/Label")->Owner().GetComponent<Engine::UI::Text>()->text = step.text;
        made.emplace_back(button, &step);
    }
    UI3DButton* buy = Parts::Button(world, window, "BuyButton", Vector3(-0.2f, -0.22f, -0.02f), BUY_TEXT_ID,
                                    later(&BaitShopConfirm::OnSubmit));
    UI3DButton* cancel = Parts::Button(world, window, "CancelButton", Vector3(0.2f, -0.22f, -0.02f), CANCEL_TEXT_ID,
                                       later(&BaitShopConfirm::OnCancel));
    std::vector<std::pair<Engine::Ref<Engine::UI::Image> BaitShopConfirm::*, Engine::UI::Image*>> images;
    // The backgrounds are created now but only noted with their fields, because there is no
    // BaitShopConfirm to assign them to until FinishWindow has run.
    for (const auto& [button, step] : made) {
        SceneObject* image = nullptr;
        Parts::Element(world, &button->GetTransform().Find("Canvas")->Owner(), "Background", Vector2(120.0f, 100.0f),
                       Vector2(0.0f), &image);
        images.emplace_back(step->image, image->AddComponent<Engine::UI::Image>());
    }
    SceneObject* buyImage = nullptr;
    Parts::Element(world, &buy->GetTransform().Find("Canvas")->Owner(), "Image", Vector2(300.0f, 120.0f), Vector2(0.0f), &buyImage);
    auto* group = Parts::FinishWindow<BaitShopConfirm>(world, window);
    group->confirmLabel = label;
    group->ownedFishingPointLabel = owned;
    group->buyCountText = count;
    group->priceText = price;
    group->buyButtonText = buy->GetTransform().Find("Canvas/Label")->Owner().GetComponent<Engine::UI::Text>();
    group->cancelButtonText = cancel->GetTransform().Find("Canvas/Label")->Owner().GetComponent<Engine::UI::Text>();
    group->buyButtonImage = buyImage->AddComponent<Engine::UI::Image>();
    // Writes each image to the field its table row named, so a row with the wrong field would
    // recolour the wrong button.
    for (const auto& [slot, image] : images) group->*slot = image;
    group->defaultSelectedObject = buy->GetSceneObject();
    *later.target = group;
    return group;
}

AvatarShop* BuildAvatarShop(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "AvatarShop", Vector3(0.0f, 0.0f, 0.0f));
    LobbyShopSwipeListWindow* list = BuildList(world, window, Vector3(0.0f, -0.2f, -0.02f));
    SceneObject* anchor = world.CreateObject("AvatarSampleAnchor", window);
    anchor->GetTransform().SetLocalPosition(Vector3(-0.4f, 0.35f, 0.0f));
    // Lower than the bait shop's canvas, as there is no count line: the name spans 70 to 130 and
    // the info -100 to 60, both within the 150 above and below the centre.
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(0.6f, 0.3f));
    canvas->GetTransform().SetLocalPosition(Vector3(0.45f, 0.35f, 0.0f));
    Engine::UI::Text* name = Parts::Label(world, canvas, "Name", Vector2(580.0f, 60.0f), Vector2(0.0f, 100.0f), 0, 44);
    Engine::UI::Text* info = Parts::Label(world, canvas, "Info", Vector2(580.0f, 160.0f), Vector2(0.0f, -20.0f), 0, 32);
    auto* group = Parts::FinishWindow<AvatarShop>(world, window);
    group->listWindow = list;
    group->avatarSampleAnchor = anchor;
    group->avatarNameText = name;
    group->avatarInfoText = info;
    return group;
}

/// What was bought, with OK (equip) and cancel.
ShopPurchaseWindow* BuildPurchaseWindow(World& world, SceneObject& root, const char* name, int okTextId) {
    // Nearer than the confirmations at -0.2, because this window follows them.
    SceneObject* window = Parts::Window(world, &root, name, Vector3(0.0f, 0.0f, -0.25f));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(0.9f, 0.5f));
    Engine::UI::Text* label = Parts::Label(world, canvas, "Message", Vector2(850.0f, 220.0f), Vector2(0.0f, 80.0f), 0, 44);
    Later<ShopPurchaseWindow> later;
    // The text id is the caller's, since the same button offers to equip in one window and only
    // confirms in the other; the handler is the same for both.
    UI3DButton* ok = Parts::Button(world, window, "OkButton", Vector3(-0.2f, -0.15f, -0.02f), okTextId, later(&ShopPurchaseWindow::OnSubmit));
    Parts::Button(world, window, "CancelButton", Vector3(0.2f, -0.15f, -0.02f), CANCEL_TEXT_ID, later(&ShopPurchaseWindow::OnCancel));
    auto* group = Parts::FinishWindow<ShopPurchaseWindow>(world, window);
    group->purchaseLabel = label;
    group->defaultSelectedObject = ok->GetSceneObject();
    *later.target = group;
    return group;
}

} // namespace

// Fills nine fields of the manager, and the windows all hang under root. The purchase window is
// built twice, once with the equip text and once with the plain OK text, so the two keep separate
// callbacks and labels.
void Build(World& world, SceneObject& root, LobbyUIManager& ui) {
    ui.shop = BuildShop(world, root);
    ui.rodShop = BuildRodShop(world, root);
    ui.rodShopConfirm = BuildConfirm<RodShopConfirm>(world, root, "RodShopConfirm");
    ui.baitShop = BuildBaitShop(world, root);
    ui.baitShopConfirm = BuildBaitShopConfirm(world, root);
    ui.avatarShop = BuildAvatarShop(world, root);
    ui.avatarShopConfirm = BuildConfirm<AvatarShopConfirm>(world, root, "AvatarShopConfirm");
    ui.shopPurchaseWidnow = BuildPurchaseWindow(world, root, "ShopPurchaseWindow", EQUIP_TEXT_ID);
    ui.shopSingularConfirmPurchaseWindow = BuildPurchaseWindow(world, root, "ShopSingularConfirmPurchaseWindow", OK_TEXT_ID);
}

} // namespace ZUNT::VR::Morv::ShopWindows
