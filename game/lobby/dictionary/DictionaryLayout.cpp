/*
 * Builds the encyclopedia's window in code: the book with its animator, the list pages and their
 * cells, the two detail pages, the stand for the 3D model, the counters and the buttons. Build
 * works from the parts to the whole: it creates the objects first, then the DictionaryDetail
 * component, then stores the parts in that component's fields and hands it to the lobby's UI
 * manager. At run time a button calls the component, which can set off a trigger of the book's
 * controller; the clip's events name the finished move and reach the component through the relay
 * on the book object.
 */
#include "game/lobby/dictionary/DictionaryLayout.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/dictionary/DictionaryDetail.h"
#include "game/lobby/results/LobbyResultScreens.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Format.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::DictionaryLayout {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
namespace Parts = LobbyWindowParts;
using D = DictionaryDetail;

// In metres, as the canvas conversion in BuildCell shows. Cells are stepped by 0.13 + 0.02 = 0.15,
// so three columns span 0.43 and fit the 0.5 page width; a larger cell has to be checked against
// that.
constexpr float CELL_SIZE = 0.13f;
constexpr float PAGE_WIDTH = 0.5f;

/// A clip of the book that ends with its animation events (just before its end, so they come before the way back).
Engine::AnimationClip Clip(const char* name, float secs, std::vector<std::pair<float, std::string_view>> events) {
    Engine::AnimationClip clip(name, secs);
    // The event time is given as a fraction of the clip. The 0.5 of CloseOpen therefore falls one
    // OPEN_SECS in, since that clip lasts two.
    for (const auto& [at, message] : events)
        clip.AddEvent(at * secs, std::string(DictionaryAnimationEventRelay::METHOD_NAME), std::string(message));
    return clip;
}

// Built on the first call and shared by later ones, so it is const and holds nothing that belongs
// to a single book.
std::shared_ptr<const Engine::AnimatorController> BookController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        base.AddState("Closed", Engine::AnimationClip("BookClosed", 1.0f, true));
        base.AddState("Idle", Engine::AnimationClip("BookIdle", 1.0f, true));
        // One row per move: the trigger that starts it, its state and length, the messages it
        // sends, and the resting state it returns to. Close alone ends in Closed; the others end
        // in Idle. A message must match the constant in DictionaryDetail, which is why the rows
        // use those constants and not literals.
        const struct {
            const char* trigger;
            const char* state;
            float secs;
            std::vector<std::pair<float, std::string_view>> events;
            const char* then;
        } moves[] = {
            {"Dictionary_Open", "Open", OPEN_SECS, {{0.95f, D::ANIMATION_OPEN_FINISH_MESSAGE}}, "Idle"},
            {"Dictionary_Close", "Close", OPEN_SECS, {{0.95f, D::ANIMATION_CLOSE_FINISH_MESSAGE}}, "Closed"},
            {"Dictionary_CloseOpen", "CloseOpen", 2.0f * OPEN_SECS,
             {{0.5f, D::ANIMATION_CLOSE_OPEN_CENTER_MESSAGE}, {0.95f, D::ANIMATION_CLOSE_OPEN_FINISH_MESSAGE}}, "Idle"},
            {"Dictionary_Open3D", "Open3D", OPEN_SECS, {{0.95f, D::ANIMATION_OPEN_3D_FINISH_MESSAGE}}, "Idle"},
            {"Dictionary_Close3D", "Close3D", OPEN_SECS, {{0.95f, D::ANIMATION_CLOSE_3D_FINISH_MESSAGE}}, "Idle"},
            {"Dictionary_PagingLeft", "PagingLeft", TURN_SECS, {{0.95f, D::ANIMATION_PAGING_LEFT_FINISH_MESSAGE}}, "Idle"},
            {"Dictionary_PagingRight", "PagingRight", TURN_SECS, {{0.95f, D::ANIMATION_PAGING_RIGHT_FINISH_MESSAGE}}, "Idle"},
        };
        // Each move can be entered from any state by its trigger and leaves by itself at exit time
        // 1, the full length of its clip. The finish events sit at 0.95 so that they are sent
        // before that exit.
        for (const auto& move : moves) {
            c->AddTrigger(move.trigger);
            base.AddState(move.state, Clip(move.state, move.secs, move.events)).AddTransition(move.then).ExitTime(1.0f);
            base.AddAnyStateTransition(move.state).When(Engine::AnimatorConditionMode::If, move.trigger);
        }
        // The book rests shut until a trigger opens it.
        base.defaultState = "Closed";
        return c;
    }();
    return controller;
}

using Parts::Picture;

Engine::UI::Text* Text(World& world, SceneObject* parent, const std::string& name, const Vector2& position, int fontSize = 36) {
    return Parts::Label(world, parent, name, Vector2(400.0f, 60.0f), position, 0, fontSize);
}

/// A cell: background, shadow, fish, question mark, new badge and four stars, pointable.
DictionaryFish* BuildCell(World& world, SceneObject* page, int index) {
    SceneObject* object = world.CreateObject("Fish" + std::to_string(index), page);
    // Kept inactive until its images, colliders and click listener are in place, then activated at
    // the end.
    object->SetActive(false);
    // Three columns, filled row by row from the top left, with index 4 in the middle of the page.
    // Index 0 lands at (-0.15, 0.15) and index 5, column 2 of row 1, at (0.15, 0).
    const int column = index % 3;
    const int row = index / 3;
    object->GetTransform().SetLocalPosition(
        Vector3((static_cast<float>(column) - 1.0f) * (CELL_SIZE + 0.02f), (1.0f - static_cast<float>(row)) * (CELL_SIZE + 0.02f), -0.01f));
    SceneObject* canvas = Parts::WindowCanvas(world, object, Vector2(CELL_SIZE));
    const Vector2 side(CELL_SIZE * Parts::CANVAS_UNITS_PER_METRE);
    auto* cell = object->AddComponent<DictionaryFish>();
    cell->allowPointing = true;
    cell->allowHovering = true;
    cell->fishBackgroundImage = Picture(world, canvas, "Background", side);
    cell->fishShadowImage = Picture(world, canvas, "Shadow", side * 0.8f, Vector2(6.0f, -6.0f));
    cell->fishImage = Picture(world, canvas, "FishImage", side * 0.8f);
    cell->questionImage = Picture(world, canvas, "Question", side * 0.4f);
    cell->newImage = Picture(world, canvas, "New", side * 0.3f, side * 0.35f);
    // Subtracting 1.5 centres the four stars: they sit at -0.3, -0.1, 0.1 and 0.3 of the cell's
    // side, and at 0.18 wide they leave a narrow gap.
    for (int k = 0; k < 4; ++k)
        cell->starImages.emplace_back(
            Picture(world, canvas, "Star" + std::to_string(k), side * 0.18f, Vector2((static_cast<float>(k) - 1.5f) * side.x * 0.2f, -side.y * 0.4f)));
    Parts::PointableColliders(world, object, Vector2(CELL_SIZE), cell);
    // The listener captures a Ref and tests it on each click instead of holding the bare pointer.
    Engine::Ref<DictionaryFish> ref(cell);
    cell->OnClick.AddListener([ref] {
        if (DictionaryFish* c = ref.Get()) c->ShowDetail();
    });
    object->SetActive(true);
    return cell;
}

DictionaryListPage* BuildListPage(World& world, SceneObject* book, int index) {
    SceneObject* object = world.CreateObject("ListPage" + std::to_string(index), book);
    // The pages lie half a page width to either side of the spine: index 0 at -0.25 and index 1 at
    // 0.25. The page joints in Build use the same offsets, so the detail pages open where the list
    // pages were.
    object->GetTransform().SetLocalPosition(Vector3((static_cast<float>(index) - 0.5f) * PAGE_WIDTH, 0.0f, 0.0f));
    auto* page = object->AddComponent<DictionaryListPage>();
    for (int i = 0; i < DictionaryListPage::CELL_MAX; ++i) page->fishList.emplace_back(BuildCell(world, object, i));
    return page;
}

DictionaryFishDetailLeftPage* BuildLeftPage(World& world, SceneObject* joint) {
    SceneObject* object = world.CreateObject("DetailLeftPage", joint);
    SceneObject* canvas = Parts::WindowCanvas(world, object, Vector2(PAGE_WIDTH, 0.6f));
    auto* page = object->AddComponent<DictionaryFishDetailLeftPage>();
    page->fishBackgroundImage = Picture(world, canvas, "Background", Vector2(450.0f, 300.0f), Vector2(0.0f, 120.0f));
    // Same size as the fish picture but shifted 8 units right and 8 down; SetData gives both the
    // same sprite, so the two must be resized together.
    page->fishShadowImage = Picture(world, canvas, "Shadow", Vector2(400.0f, 250.0f), Vector2(8.0f, 112.0f));
    page->fishImage = Picture(world, canvas, "FishImage", Vector2(400.0f, 250.0f), Vector2(0.0f, 120.0f));
    page->fishNumberText = Text(world, canvas, "Number", Vector2(0.0f, -60.0f));
    page->fishNameText = Text(world, canvas, "Name", Vector2(0.0f, -110.0f), 44);
    page->fishTypeIconImage = Picture(world, canvas, "TypeIcon", Vector2(50.0f), Vector2(-180.0f, -170.0f));
    page->fishTypeText = Text(world, canvas, "Type", Vector2(0.0f, -170.0f));
    page->fishRarityText = Text(world, canvas, "Rarity", Vector2(0.0f, -215.0f));
    page->levelText = Text(world, canvas, "Level", Vector2(0.0f, -260.0f));
    page->fishPlaceIconImage = Picture(world, canvas, "PlaceIcon", Vector2(50.0f), Vector2(180.0f, -260.0f));
    return page;
}

DictionaryFishDetailRightPage* BuildRightPage(World& world, SceneObject* joint) {
    SceneObject* object = world.CreateObject("DetailRightPage", joint);
    SceneObject* canvas = Parts::WindowCanvas(world, object, Vector2(PAGE_WIDTH, 0.6f));
    auto* page = object->AddComponent<DictionaryFishDetailRightPage>();
    // Adds one row and returns its text. Where a crown is wanted, the caller passes the address of
    // the page's field and the row fills it in; null means a row without a crown.
    const auto line = [&](const char* name, float y, Engine::Ref<Engine::UI::Image>* crown) {
        if (crown) *crown = Picture(world, canvas, std::string(name) + "Crown", Vector2(40.0f), Vector2(-200.0f, y));
        return Text(world, canvas, name, Vector2(20.0f, y));
    };
    page->maxSize = line("MaxSize", 240.0f, &page->maxSizeCrown);
    page->minSize = line("MinSize", 180.0f, &page->minSizeCrown);
    page->maxWeight = line("MaxWeight", 120.0f, &page->maxWeightCrown);
    page->minWeight = line("MinWeight", 60.0f, &page->minWeightCrown);
    page->numberOfFish = line("NumberOfFish", 0.0f, nullptr);
    page->caughtPlace = line("CaughtPlace", -60.0f, nullptr);
    // Centred in the same way as the cell's stars, at -90, -30, 30 and 90.
    for (int k = 0; k < 4; ++k)
        page->fishStarImageList.emplace_back(
            Picture(world, canvas, "Star" + std::to_string(k), Vector2(50.0f), Vector2((static_cast<float>(k) - 1.5f) * 60.0f, -160.0f)));
    return page;
}

/// A joint of the book with its home, both under parent.
std::pair<SceneObject*, SceneObject*> Joint(World& world, SceneObject* parent, const std::string& name, const Vector3& at) {
    // The home carries the offset and the joint is created as its child, so the joint can be moved
    // while its home still marks the place it left. The joint comes first in the returned pair and
    // the home second; the bindings in Build rely on that order.
    SceneObject* home = world.CreateObject(name + "Base", parent);
    home->GetTransform().SetLocalPosition(at);
    return {world.CreateObject(name, home), home};
}

} // namespace

void Build(World& world, SceneObject& root, LobbyUIManager& ui) {
    SceneObject* window = Parts::Window(world, &root, "DictionaryDetail", Vector3(0.0f, 0.0f, -0.1f));
    SceneObject* bookObject = world.CreateObject("Book", window);
    auto* animator = bookObject->AddComponent<Engine::Animator>(BookController());
    // Sits on the same object as the animator, whose clips address their events to the relay's
    // method name. It has no encyclopedia to pass them to until the component is made further
    // down.
    auto* relay = bookObject->AddComponent<DictionaryAnimationEventRelay>();

    std::vector<DictionaryListPage*> pages;
    for (int i = 0; i < LIST_PAGES; ++i) pages.push_back(BuildListPage(world, bookObject, i));
    auto [leftJoint, leftHome] = Joint(world, bookObject, "JointLeftPage", Vector3(-0.5f * PAGE_WIDTH, 0.0f, 0.0f));
    auto [rightJoint, rightHome] = Joint(world, bookObject, "JointRightPage", Vector3(0.5f * PAGE_WIDTH, 0.0f, 0.0f));
    auto [modelJoint, modelHome] = Joint(world, bookObject, "JointModel", Vector3(0.0f, 0.1f, -0.3f));
    DictionaryFishDetailLeftPage* left = BuildLeftPage(world, leftJoint);
    DictionaryFishDetailRightPage* right = BuildRightPage(world, rightJoint);
    // Nested so that each kind of movement has its own transform: the joint moves with the book,
    // ModelParent is scaled by the tweener, ModelRotation takes the turning, and the innermost
    // object is the one handed to the effects.
    SceneObject* modelParent = world.CreateObject("ModelParent", modelJoint);
    SceneObject* modelTurn = world.CreateObject("ModelRotation", modelParent);
    SceneObject* modelStand = world.CreateObject("Model", modelTurn);

    SceneObject* statistics = world.CreateObject("BookParameter", window);
    statistics->GetTransform().SetLocalPosition(Vector3(0.0f, 0.42f, 0.0f));
    SceneObject* statisticsCanvas = Parts::WindowCanvas(world, statistics, Vector2(1.0f, 0.1f));
    // Both arrows hang under one object, so they can be hidden together; the glass button is a
    // child of the window and is not affected by that.
    SceneObject* arrows = world.CreateObject("Arrows", window);
    // The buttons need their callbacks before the component exists, so these are bound through a
    // target that is filled in once the component has been made.
    Parts::Later<DictionaryDetail> later;
    UI3DButton* next = Parts::Button(world, arrows, "NextButton", Vector3(0.62f, 0.0f, -0.02f), 0, later(&DictionaryDetail::OnSubmitNext),
                                     Vector2(0.12f));
    UI3DButton* previous = Parts::Button(world, arrows, "PreviousButton", Vector3(-0.62f, 0.0f, -0.02f), 0,
                                         later(&DictionaryDetail::OnSubmitPrevious), Vector2(0.12f));
    Parts::Button(world, window, "GlassButton", Vector3(0.45f, -0.36f, -0.02f), 0, later(&DictionaryDetail::OnSubmitGlass), Vector2(0.1f));

    std::vector<std::string> auras;
    // Keys run from "AuraRare02" to "AuraRare05", the number padded to two digits; rarity 1 gets
    // no aura.
    for (int rarity = 2; rarity <= 5; ++rarity)
        auras.push_back(Engine::TryFormat(D::EFFECT_FISH_3D_AURA_KEY_FORMATTER, rarity).value_or(std::string()));
    EffectContainer* effects = LobbyResultScreens::Effects(world, *window, auras, modelStand);
    auto* grow = modelParent->AddComponent<ScaleTweener>();
    grow->SetDurationSecs(0.3f);

    auto* book = Parts::FinishWindow<DictionaryDetail>(world, window, {{"PlayBookClose", "PLAY_MV_SE_BOOKCLOSE"},
                                                                        {"PlayBookFlip", "PLAY_MV_SE_BOOKFLIP"}});
    book->playOnShow = "PlayOnShow";
    relay->dictionaryDetail = book;
    *later.target = book;
    book->dictioanryAnimator = animator;
    book->effectContainer = effects;
    // Order matters: the left page goes in first, and the length of this list is what
    // ListPagesPerSpread returns.
    for (DictionaryListPage* page : pages) book->fishTableList.emplace_back(page);
    book->dictionaryFishDetailLeftPage = left;
    book->dictionaryFishDetailRightPage = right;
    book->modelParentTransform = &modelParent->GetTransform();
    book->modelRotationTransform = &modelTurn->GetTransform();
    book->fish3dModelScaleTweener = grow;
    book->jointLeftPageTransform = &leftJoint->GetTransform();
    book->jointRightPageTransform = &rightJoint->GetTransform();
    book->jointModelTransform = &modelJoint->GetTransform();
    book->jointBaseLeftPageTransform = &leftHome->GetTransform();
    book->jointBaseRightPageTransform = &rightHome->GetTransform();
    book->jointBaseModelTransform = &modelHome->GetTransform();
    book->nextButtonObject = next->GetSceneObject();
    book->previousButtonObject = previous->GetSceneObject();
    book->arrowsObject = arrows;
    book->bookParameterObject = statistics;
    book->currentFishCountText = Text(world, statisticsCanvas, "CurrentFishCount", Vector2(-300.0f, 0.0f));
    book->maxFishCountText = Text(world, statisticsCanvas, "MaxFishCount", Vector2(-100.0f, 0.0f));
    book->currentFishGradeCountText = Text(world, statisticsCanvas, "CurrentGradeCount", Vector2(100.0f, 0.0f));
    book->maxFishGradeCountText = Text(world, statisticsCanvas, "MaxGradeCount", Vector2(300.0f, 0.0f));
    book->defaultSelectedObject = next->GetSceneObject();
    // Handed over last, when the fields above have been filled.
    ui.dictionaryDetail = book;
}

} // namespace ZUNT::VR::Morv::DictionaryLayout
