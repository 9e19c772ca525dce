/*
 * Assembles the catch windows as a tree of scene objects in code. The helpers create a child, add
 * its components, wire the references and return what the caller links next; Build strings them
 * together and stores each finished piece in the manager. The result panels come from Panel, which
 * gives them scale tweens, while the list and detail windows come from Group and Page, which give
 * them a sliding page. A second call to Build would create a second set of objects and point the
 * manager at that one.
 */
#include "game/guidance/windows/FishingCatchWindows.h"

#include <string>
#include <type_traits>

#include "framework/core/tween/ScaleTweener.h"
#include "game/fishing/fish/FishingBattleCircle.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/ui/TwinkleStar.h"
#include "game/foundation/ui/TwinkleStarTable.h"
#include "game/guidance/windows/FishingFishDetailCell.h"
#include "game/guidance/windows/FishingFishDetailWindow.h"
#include "game/guidance/windows/FishingFishLifeGauge.h"
#include "game/guidance/windows/FishingFishListWindow.h"
#include "game/guidance/windows/FishingResultCoolerBoxWindow.h"
#include "game/guidance/windows/FishingResultWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"

namespace ZUNT::VR::Morv {

namespace {

using Engine::SceneObject;
using Engine::World;

SceneObject* Child(World& world, SceneObject* parent, const std::string& name) { return world.CreateObject(name, parent); }

// Creates a named child and returns its new component rather than the object. The font branch is
// decided at compile time, so a type such as Image needs no font member.
template <class T>
T* Labelled(World& world, SceneObject* parent, const std::string& name) {
    T* component = Child(world, parent, name)->AddComponent<T>();
    // Labels are authored in the game's font, so the scene's localisation can swap it.
    if constexpr (std::is_same_v<T, Engine::UI::Text>)
        component->font = world.resources.Load<Engine::FontAsset>(std::string(LocalizationUI::RESOURCE_PATH_ZUNT_FONTS) + "ja/" +
                                                                  std::string(LocalizationUI::DEFAULT_FONT_NAME));
    return component;
}

// Builds one row of stars, Star0 to Star3 for a STAR_COUNT of 4, and adds them to itemList in that
// order, so a star's list index matches the number in its name.
TwinkleStarTable* Stars(World& world, SceneObject* parent) {
    SceneObject* row = Child(world, parent, "TwinkleStarTable");
    auto* table = row->AddComponent<TwinkleStarTable>();
    for (int i = 0; i < FishingCatchWindows::STAR_COUNT; ++i) {
        SceneObject* starObject = Child(world, row, "Star" + std::to_string(i));
        auto* star = starObject->AddComponent<TwinkleStar>();
        SceneObject* twinkle = Child(world, starObject, "Twinkle");
        // The twinkle is a separate child that starts off, so it can be switched without touching
        // the star that owns it.
        twinkle->SetActive(false);
        star->twinkleObject = twinkle;
        table->itemList.emplace_back(star);
    }
    return table;
}

// Builds the full fish detail block shared by the result panel and the detail window; a field
// added here appears in both.
FishingFishDetailCell* DetailCell(World& world, SceneObject* parent) {
    auto* cell = Child(world, parent, "FishDetail")->AddComponent<FishingFishDetailCell>();
    SceneObject* root = cell->GetSceneObject();
    cell->fishImage = Labelled<Engine::UI::Image>(world, root, "FishImage");
    cell->fishNameText = Labelled<Engine::UI::Text>(world, root, "FishName");
    cell->fishSizeText = Labelled<Engine::UI::Text>(world, root, "FishSize");
    cell->fishPointText = Labelled<Engine::UI::Text>(world, root, "FishPoint");
    cell->newImage = Labelled<Engine::UI::Image>(world, root, "New");
    cell->updateImage = Labelled<Engine::UI::Image>(world, root, "Update");
    cell->twinkleStarTable = Stars(world, root);
    return cell;
}

/// A panel that grows in and shrinks away.
template <class T>
T* Panel(World& world, SceneObject* parent, const std::string& name) {
    SceneObject* object = Child(world, parent, name);
    auto* panel = object->AddComponent<T>();
    panel->inactiveAtBeginning = true;
    // Showing and hiding use two tweeners on the same transform, one from 0 to 1 and the other
    // from 1 to 0, so the panel can play either one forward.
    auto* show = object->AddComponent<ScaleTweener>();
    show->target = &object->GetTransform();
    show->from = Engine::Vector3(0.0f);
    show->to = Engine::Vector3(1.0f);
    show->durationSecs = FishingCatchWindows::PANEL_ANIMATION_SECONDS;
    auto* hide = object->AddComponent<ScaleTweener>();
    hide->target = &object->GetTransform();
    hide->from = Engine::Vector3(1.0f);
    hide->to = Engine::Vector3(0.0f);
    hide->durationSecs = FishingCatchWindows::PANEL_ANIMATION_SECONDS;
    // Both start disabled because they drive the same scale and neither should run before the
    // panel asks for it.
    show->SetEnabled(false);
    hide->SetEnabled(false);
    panel->showTweeners.emplace_back(show);
    panel->hideTweeners.emplace_back(hide);
    return panel;
}

/// The page of a list or detail window: it slides and fades as a whole.
SceneObject* Page(World& world, SceneObject* parent, FishingCatchPageSlider& slider) {
    // The alpha tween works on the page's CanvasGroup, so everything placed under the page fades
    // together. No start or end values are set here, because the slider supplies them each time it
    // plays.
    SceneObject* page = Child(world, parent, "Page");
    auto* group = page->AddComponent<Engine::UI::CanvasGroup>();
    auto* position = page->AddComponent<PositionTweener>();
    position->target = &page->GetTransform();
    // The slider's positions are offsets around a rest position of zero, which only suits local
    // space: in world space the page would leave its window.
    position->useLocal = true;
    position->durationSecs = FishingCatchWindows::PANEL_ANIMATION_SECONDS;
    position->SetEnabled(false);
    auto* alpha = page->AddComponent<UICanvasGroupAlphaTweener>();
    alpha->target = group;
    alpha->durationSecs = FishingCatchWindows::PANEL_ANIMATION_SECONDS;
    alpha->SetEnabled(false);
    // The slider is a member of the window and arrives by reference, so these two assignments
    // reach the window directly.
    slider.positionTweener = position;
    slider.alphaTweener = alpha;
    return page;
}

// Switches the object off before adding the component, so the window does not become active with
// its references still unset. The caller must activate it once the wiring is done.
template <class T>
T* Group(World& world, SceneObject* parent, const std::string& name) {
    SceneObject* object = Child(world, parent, name);
    object->SetActive(false);
    return object->AddComponent<T>();
}

} // namespace

void FishingCatchWindows::Build(World& world, FishingUIManager& manager) {
    SceneObject* root = manager.GetSceneObject();

    SceneObject* gaugeObject = Child(world, root, "FishingFishLifeGauge");
    auto* gauge = gaugeObject->AddComponent<FishingFishLifeGauge>();
    gauge->gaugeObject = Child(world, gaugeObject, "Gauge");
    gauge->fishNameText = Labelled<Engine::UI::Text>(world, gaugeObject, "FishName");
    SceneObject* figures = Child(world, gaugeObject, "Level");
    // Fills both figure arrays so that the index equals the number in the object's name: One7 and
    // Ten7 both sit at index 7. Each array needs room for ten entries.
    for (int i = 0; i < 10; ++i) {
        gauge->oneNumbers[static_cast<size_t>(i)] = Child(world, figures, "One" + std::to_string(i));
        gauge->tenNumbers[static_cast<size_t>(i)] = Child(world, figures, "Ten" + std::to_string(i));
    }
    manager.fishLifeGuage = gauge;

    // The ring on the water that each reel press is scored against, hidden until a fight.
    SceneObject* circleObject = Child(world, root, "FishingBattleCircle");
    auto* circle = circleObject->AddComponent<FishingBattleCircle>();
    // The ring is a child of the object that carries the FishingBattleCircle component, so turning
    // the ring off leaves that component's own object active.
    SceneObject* ring = Child(world, circleObject, "Ring");
    auto* ringRenderer = ring->AddComponent<Engine::MeshRenderer>();
    ringRenderer->meshName = "BattleCircle";
    ringRenderer->SetSharedMaterial(Engine::Material::Create("Morv/BattleCircle"));
    // The bounds are set by hand, wide in x and z and thin in y, to suit a ring lying flat.
    ringRenderer->localBounds = Engine::Bounds(Engine::Vector3(0.0f), Engine::Vector3(2.0f, 0.01f, 2.0f));
    circle->circleObject = ring;
    circle->circleRenderer = ringRenderer;
    circle->offsetY = BATTLE_CIRCLE_HEIGHT;
    manager.battleCircle = circle;

    auto* result = Panel<FishingResultWindow>(world, root, "FishingResultWindow");
    result->fishDetail = DetailCell(world, result->GetSceneObject());
    manager.resultWindow = result;

    auto* coolerBox = Panel<FishingResultCoolerBoxWindow>(world, root, "FishingResultCoolerBoxWindow");
    coolerBox->capacityText = Labelled<Engine::UI::Text>(world, coolerBox->GetSceneObject(), "Capacity");
    manager.fishingResultCoolerBoxWindow = coolerBox;

    auto* list = Group<FishingFishListWindow>(world, root, "FishingFishListWindow");
    SceneObject* listPage = Page(world, list->GetSceneObject(), list->slider);
    for (int i = 0; i < LIST_CELL_COUNT; ++i) {
        // List cells carry the picture, the two marks and the stars, but no name, size or point
        // texts. They hang under the page, so all six slide and fade as one, and fishCellList
        // keeps them in creation order.
        auto* cell = Child(world, listPage, "Cell" + std::to_string(i))->AddComponent<FishingFishListCell>();
        SceneObject* cellRoot = cell->GetSceneObject();
        cell->fishImage = Labelled<Engine::UI::Image>(world, cellRoot, "FishImage");
        cell->newImage = Labelled<Engine::UI::Image>(world, cellRoot, "New");
        cell->updateImage = Labelled<Engine::UI::Image>(world, cellRoot, "Update");
        cell->twinkleStarTable = Stars(world, cellRoot);
        list->fishCellList.emplace_back(cell);
    }
    // The arrows and the total hang under the window instead of the page, so they stay in place
    // and visible while the page slides.
    list->arrowLeft = Child(world, list->GetSceneObject(), "ArrowLeft");
    list->arrowRight = Child(world, list->GetSceneObject(), "ArrowRight");
    list->totalUpdateGradePointText = Labelled<Engine::UI::Text>(world, list->GetSceneObject(), "TotalUpdateGradePoint");
    // Activation comes last, when the slider, cells, arrows and total text are all linked.
    list->GetSceneObject()->SetActive(true);
    manager.fishingFishListWindow = list;

    auto* detail = Group<FishingFishDetailWindow>(world, root, "FishingFishDetailWindow");
    SceneObject* detailPage = Page(world, detail->GetSceneObject(), detail->slider);
    // One cell serves every fish: a page change refills it between the slide out and the slide in.
    detail->fishDetailCell = DetailCell(world, detailPage);
    detail->arrowLeft = Child(world, detail->GetSceneObject(), "ArrowLeft");
    detail->arrowRight = Child(world, detail->GetSceneObject(), "ArrowRight");
    detail->GetSceneObject()->SetActive(true);
    manager.fishingFishDetailWindow = detail;
}

} // namespace ZUNT::VR::Morv
