/*
 * Builds the result screens and the level list as scene objects in code and stores them in the
 * LobbyUIManager. Build calls one builder per screen; each creates the canvas, texts, effects,
 * sounds and tweeners, then wires them into the screen's fields. List screens also get a row
 * template, a builder that makes one row per run. Effects loads its templates by path while the
 * screens are being built, and RegisterTemplates registers builders under those same paths, so
 * registration belongs before Build.
 */
#include "game/lobby/results/LobbyResultScreens.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/effect/EffectParticleComponent.h"
#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/RotationTweener.h"
#include "framework/core/tween/ScaleTweener.h"
#include "game/foundation/ui/TwinkleStar.h"
#include "game/foundation/ui/TwinkleStarTable.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/results/LobbyFishingResultAccounting.h"
#include "game/lobby/results/LobbyFishingResultLevelUp.h"
#include "game/lobby/results/LobbyFishingResultLevelUpCertificate.h"
#include "game/lobby/results/LobbyFishingResultNewFish.h"
#include "game/lobby/results/LobbyFishingResultUnlock.h"
#include "game/lobby/results/LobbyFishingResultUpdateFishGrade.h"
#include "game/lobby/results/LobbyUserLevelUnlockTable.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Format.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::LobbyResultScreens {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
namespace Parts = LobbyWindowParts;

// Serves as both the duration of an effect and the lifetime of its particles, so a burst at time
// zero is gone when the effect ends.
constexpr float EFFECT_SECS = 1.5f;
constexpr float SCROLL_SECS = 0.5f;
constexpr float GROW_SECS = 0.3f;
/// A fish cell's side, in metres.
constexpr float CELL_SIZE = 0.16f;
// The spacing given to a fish row; at 0.04 more than CELL_SIZE it leaves a gap between
// neighbouring cells.
constexpr float CELL_GRID_WIDTH = 0.2f;

// Registration and loading both build their key here, so the two agree for a given name. If
// formatting fails, the bare format string is the result.
std::string EffectPath(const std::string& name) {
    return Engine::TryFormat(EFFECT_PATH_FORMAT, name).value_or(std::string(EFFECT_PATH_FORMAT));
}

// Puts the number into the format, so "Rare{0}" with 3 becomes "Rare3"; a format that cannot be
// filled comes back unchanged.
std::string Numbered(const char* format, int number) { return Engine::TryFormat(format, number).value_or(format); }

// Adds a tween that scales the object itself from nothing to full size. It is only set up here;
// the screen that holds the returned pointer has to play it.
ScaleTweener* Grow(SceneObject& object, float secs) {
    auto* tweener = object.AddComponent<ScaleTweener>();
    tweener->SetDurationSecs(secs);
    tweener->SetFromToValues(Vector3(0.0f), Vector3(1.0f));
    tweener->SetTarget(&object.GetTransform());
    return tweener;
}

// Sets the duration and nothing else; the tween gets no values here, as the distance to scroll
// depends on the rows.
FloatTweener* ScrollTween(SceneObject& object) {
    auto* tween = object.AddComponent<FloatTweener>();
    tween->SetDurationSecs(SCROLL_SECS);
    return tween;
}

using Parts::Picture;

// Builds a row of count stars centred on its parent's middle at height y. The offset of star i is
// (i - (count - 1) / 2) * spacing, so four stars 10 apart sit at -15, -5, 5 and 15. The table's
// itemList keeps them from left to right.
TwinkleStarTable* Stars(World& world, SceneObject* parent, int count, float spacing, float y) {
    SceneObject* row = nullptr;
    Parts::Element(world, parent, "TwinkleStarTable", Vector2(spacing * static_cast<float>(count), spacing), Vector2(0.0f, y), &row);
    auto* table = row->AddComponent<TwinkleStarTable>();
    for (int i = 0; i < count; ++i) {
        SceneObject* starObject = nullptr;
        Parts::Element(world, row, "Star" + std::to_string(i), Vector2(spacing),
                       Vector2((static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * spacing, 0.0f), &starObject);
        starObject->AddComponent<Engine::UI::Image>();
        auto* star = starObject->AddComponent<TwinkleStar>();
        SceneObject* twinkle = nullptr;
        Parts::Element(world, starObject, "Twinkle", Vector2(spacing), Vector2(0.0f), &twinkle);
        twinkle->AddComponent<Engine::UI::Image>();
        // Starts switched off, so a star appears without its twinkle until twinkleObject is
        // switched on.
        twinkle->SetActive(false);
        star->twinkleObject = twinkle;
        table->itemList.emplace_back(star);
    }
    return table;
}

// --- the tally -------------------------------------------------------------------------------

std::shared_ptr<const Engine::AnimatorController> CoolerBoxController() {
    // Built on the first call and shared from then on. It is const because a change would reach
    // each animator that uses it.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        // A bool in spite of its name, so it keeps its value until code changes it. No transition
        // leads back to Closed.
        c->AddBool("openTrigger");
        Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        base.AddState("Closed", Engine::AnimationClip("CoolerBoxClosed", 1.0f, true))
            .AddTransition("Open")
            .When(Engine::AnimatorConditionMode::If, "openTrigger");
        // The only state with a behaviour attached. It leaves for Opened by exit time rather than
        // by a condition, once its clip of COOLER_BOX_OPEN_SECS has run through.
        base.AddState("Open", Engine::AnimationClip("CoolerBoxOpen", COOLER_BOX_OPEN_SECS))
            .AddBehaviour<LobbyFishingResultCoolerBoxStateMachineBehaviour>()
            .AddTransition("Opened")
            .ExitTime(1.0f);
        base.AddState("Opened", Engine::AnimationClip("CoolerBoxOpened", 1.0f, true));
        base.defaultState = "Closed";
        return c;
    }();
    return controller;
}

// Builds the tally screen: the cooler box, the point where fish appear, the score texts, and the
// effects and sounds the component uses by name.
LobbyFishingResultAccounting* BuildAccounting(World& world, SceneObject& root) {
    SceneObject* screen = world.CreateObject("FishingResultAccounting", &root);
    // Switched off until all the references below are set, and switched on as the last step, so
    // the component does not go live half wired.
    screen->SetActive(false);
    SceneObject* box = world.CreateObject("CoolerBox", screen);
    box->GetTransform().SetLocalPosition(Vector3(0.0f, -0.6f, 0.0f));
    auto* animator = box->AddComponent<Engine::Animator>(CoolerBoxController());
    SceneObject* point = world.CreateObject("FishAppearancePoint", screen);
    point->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.2f));

    SceneObject* canvas = Parts::WindowCanvas(world, screen, Vector2(1.2f, 0.9f));
    Engine::UI::Text* current = Parts::Label(world, canvas, "CurrentPoint", Vector2(600.0f, 100.0f), Vector2(0.0f, 380.0f), 0, 64);
    SceneObject* add = nullptr;
    // The text sits in an object of its own because the screen gets both: addPointObject for the
    // whole popup and addPointText for its contents.
    Parts::Element(world, canvas, "AddPoint", Vector2(400.0f, 100.0f), Vector2(300.0f, 150.0f), &add);
    Engine::UI::Text* addText = Parts::Label(world, add, "Text", Vector2(400.0f, 100.0f), Vector2(0.0f), 0, 56);

    std::vector<std::string> effects = {"NewLabel"};
    // Flashes start at rank 2, so there is no effect named for rank 1, while the Rare effects
    // cover 1 to 4. EffectNames uses the same ranges, and the two have to stay in step.
    for (int rank = 2; rank <= 4; ++rank) effects.push_back(Numbered("FishEffectFlash{0}", rank));
    for (int star = 1; star <= 4; ++star) effects.push_back(Numbered("Rare{0}", star));
    std::vector<Parts::Sound> sounds = {{"PlayNewEffect", "PLAY_MV_SE_SPLASH_NEW"},
                                        {"PlayStarEffect", "PLAY_MV_SE_STAR"},
                                        {"PlayShowAdditionalPointEffect", "PLAY_MV_SE_RESULTPOP"},
                                        {"PlayUpdateTotalPointEffect", "PLAY_MV_SE_BOXCOIN"}};
    // Pairs of event name and sound ID. Each aura from 2 to 4 has its own start and stop event, so
    // a new aura needs both entries.
    static const char* const AURA[][2] = {{"PlayAuraEffect2", "PLAY_MV_SE_LIGHT2"}, {"StopAuraEffect2", "STOP_MV_SE_LIGHT2"},
                                          {"PlayAuraEffect3", "PLAY_MV_SE_LIGHT3"}, {"StopAuraEffect3", "STOP_MV_SE_LIGHT3"},
                                          {"PlayAuraEffect4", "PLAY_MV_SE_LIGHT4"}, {"StopAuraEffect4", "STOP_MV_SE_LIGHT4"}};
    for (const auto& aura : AURA) sounds.push_back({aura[0], aura[1]});

    auto* accounting = screen->AddComponent<LobbyFishingResultAccounting>();
    accounting->fishAppearancePoint = &point->GetTransform();
    accounting->addPointObject = add;
    accounting->addPointText = addText;
    accounting->currentPointText = current;
    accounting->effectContainer = Effects(world, *screen, effects);
    accounting->coolerBoxAnimator = animator;
    // Neither this tweener nor the scale tweener below gets a target or values, unlike those made
    // by Grow: the fish model they are meant for does not exist yet.
    auto* turn = screen->AddComponent<RotationTweener>();
    turn->SetDurationSecs(2.0f);
    accounting->fishModelRotationTweener = turn;
    auto* grow = screen->AddComponent<ScaleTweener>();
    grow->SetDurationSecs(GROW_SECS);
    accounting->fishModelScaleTweener = grow;
    accounting->soundEventContainer = Parts::Sounds(world, screen, sounds);
    screen->SetActive(true);
    return accounting;
}

// --- the fish lists ------------------------------------------------------------------------------

LobbyFishingResultFishCell* BuildCell(World& world, SceneObject* row, int index, bool withStars) {
    SceneObject* object = world.CreateObject("FishCell" + std::to_string(index), row);
    SceneObject* canvas = Parts::WindowCanvas(world, object, Vector2(CELL_SIZE));
    // The cell's side converted from metres to canvas units, the measure used for the pictures and
    // stars below.
    const Vector2 side(CELL_SIZE * Parts::CANVAS_UNITS_PER_METRE);
    auto* cell = object->AddComponent<LobbyFishingResultFishCell>();
    // Names count from 1 but the list counts from 0, so the background for rarity 1 is at index 0.
    for (int rarity = 1; rarity <= LobbyFishingResultFishCell::RARITY_COUNT; ++rarity)
        cell->backgroundImage.emplace_back(Picture(world, canvas, Numbered("Background{0}", rarity), side)->GetSceneObject());
    // Same size as the fish, created before it and shifted by 8 units on both axes, so that it
    // shows from beneath the fish.
    cell->fishShadowImage = Picture(world, canvas, "FishShadow", side * 0.8f, Vector2(8.0f, -8.0f));
    cell->fishImage = Picture(world, canvas, "Fish", side * 0.8f);
    // Four stars, each a fifth of the side, span 0.8 of the cell's width. Centred 0.4 of the side
    // below the middle and reaching 0.1 further down, they end exactly at the lower edge.
    if (withStars) cell->twinkleStarTable = Stars(world, canvas, 4, side.x / 5.0f, -side.y * 0.4f);
    cell->scaleTweener = Grow(*object, GROW_SECS);
    return cell;
}

// Makes the row template for either fish list. TRow has to offer gridWidth, FISH_CELL_COUNT,
// fishCellList and soundEventContainer. The builder copies withStars because it runs later, when a
// row is created, long after this call has returned.
template <class TRow>
std::shared_ptr<Engine::TemplateAsset> FishRowTemplate(bool withStars) {
    auto made = std::make_shared<Engine::TemplateAsset>();
    made->builder = [withStars](World& w) {
        SceneObject* object = w.CreateObject("FishRow");
        // Off while the cells and sounds are attached, on again just before the row is returned.
        object->SetActive(false);
        auto* row = object->AddComponent<TRow>();
        row->gridWidth = CELL_GRID_WIDTH;
        for (int i = 0; i < TRow::FISH_CELL_COUNT; ++i) row->fishCellList.emplace_back(BuildCell(w, object, i, withStars));
        row->soundEventContainer = Parts::Sounds(w, object, {{"PlayFishCellEffect", "PLAY_MV_SE_RESULTPOP"}});
        object->SetActive(true);
        return object;
    };
    return made;
}

/// The parts the two fish lists share; the window is still being built.
template <class Screen>
Screen* FinishFishList(World& world, SceneObject* window, const char* titleEffect, const char* countName, bool withStars) {
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(1.2f, 1.1f));
    SceneObject* counter = nullptr;
    // The current count, the slash and the total hang under one object, so that showing, hiding or
    // scaling countObject affects all three together.
    Parts::Element(world, canvas, countName, Vector2(600.0f, 100.0f), Vector2(0.0f, -480.0f), &counter);
    Engine::UI::Text* current = Parts::Label(world, counter, "Current", Vector2(250.0f, 100.0f), Vector2(-150.0f, 0.0f), 0, 56);
    // The slash never changes, so no reference to it is kept.
    Parts::Label(world, counter, "Per", Vector2(60.0f, 100.0f), Vector2(0.0f), 0, 56)->text = "/";
    Engine::UI::Text* total = Parts::Label(world, counter, "Total", Vector2(250.0f, 100.0f), Vector2(150.0f, 0.0f), 0, 56);
    // Two containers: one for the confetti that several screens use, one for this screen's own
    // title label. The screen looks names up in one or the other, so an effect has to go into the
    // right one.
    EffectContainer* common = Effects(world, *window, {"Confetti"});
    EffectContainer* title = Effects(world, *window, {titleEffect});
    FloatTweener* scroll = ScrollTween(*window);
    SceneObject* rows = world.CreateObject("Rows", window);
    // The event names have to match those the screens post, letter for letter:
    // LobbyResultParts::Post silently skips an unknown name, so a typo costs the sound without any
    // error.
    auto* screen = Parts::FinishWindow<Screen>(world, window, {{"PlayShowFishingResultTitleShow", "PLAY_MV_SE_RESULTJINGLE"},
                                                                {"PlayCountUp", "PLAY_MV_SE_COUNTER_LOOP"},
                                                                {"StopCountUp", "STOP_MV_SE_COUNTER_LOOP"}});
    // The row type comes from the screen class, so the template always fits the list that will use
    // it.
    screen->itemTemplate = FishRowTemplate<typename Screen::RowType>(withStars);
    screen->itemRoot = rows;
    screen->itemInterval = FISH_ROW_INTERVAL;
    screen->startProgress = FISH_ROW_START;
    screen->scrollDirection = Screen::ScrollDirection::Vertical;
    screen->floatTweener = scroll;
    screen->commonEffectContainer = common;
    screen->effectContainer = title;
    screen->countObject = counter;
    screen->currentCountText = current;
    screen->totalCountText = total;
    screen->itemCircleRadius = 0.35f;
    return screen;
}

// --- the level rows ------------------------------------------------------------------------------

std::shared_ptr<Engine::TemplateAsset> LevelRowTemplate() {
    // Makes the template for a level row, used by both the level-up screen and the level list. All
    // positions are offsets from the middle of a row 1000 units wide, so its edges are at -500 and
    // 500.
    auto made = std::make_shared<Engine::TemplateAsset>();
    made->builder = [](World& w) {
        SceneObject* object = w.CreateObject("LevelRow");
        object->SetActive(false);
        Engine::UI::RectTransform::Require(*object).SetSizeDelta(Vector2(1000.0f, 160.0f));
        auto* row = object->AddComponent<LobbyUserLevelUnlockListItem>();
        row->levelNumberText = Parts::Label(w, object, "LevelName", Vector2(400.0f, 120.0f), Vector2(-280.0f, 0.0f), 0, 48);
        // The three star columns touch without overlapping: the owned count spans -60 to 60, the
        // slash 60 to 100 and the needed count 100 to 220.
        row->ownedStarCountText = Parts::Label(w, object, "Owned", Vector2(120.0f, 120.0f), Vector2(0.0f, 0.0f), 0, 48);
        row->starPerText = Parts::Label(w, object, "Per", Vector2(40.0f, 120.0f), Vector2(80.0f, 0.0f), 0, 48);
        row->starPerText->text = "/";
        row->starCountText = Parts::Label(w, object, "Needed", Vector2(120.0f, 120.0f), Vector2(160.0f, 0.0f), 0, 48);
        Engine::UI::Image* mark = Picture(w, object, "Complete", Vector2(120.0f), Vector2(-460.0f, 0.0f));
        row->completeObject = mark->GetSceneObject();
        // The tween sits on the mark itself, so the stamp can be scaled without the rest of the
        // row. Only its duration is set here.
        auto* stamp = mark->GetSceneObject()->AddComponent<ScaleTweener>();
        stamp->SetDurationSecs(GROW_SECS);
        row->completeScaleTweener = stamp;
        // Icons are 70 wide at a pitch of 75, which leaves 5 between them. Their centres are at
        // 280, 355 and 430 for k = 0, 1 and 2, and the third ends at 465, inside the row's edge at
        // 500.
        for (int k = 0; k < LEVEL_ROW_ICON_COUNT; ++k)
            row->unlockImageList.emplace_back(
                Picture(w, object, "Reward" + std::to_string(k), Vector2(70.0f), Vector2(280.0f + 75.0f * static_cast<float>(k), 0.0f)));
        object->SetActive(true);
        return object;
    };
    return made;
}

// Sets up the rows for both level screens. It is a template because it writes the fields of two
// different screen classes. It leaves floatTweener to the caller.
template <class Screen>
void PlaceLevelRows(World& world, SceneObject* window, Screen& screen) {
    SceneObject* rows = world.CreateObject("Rows", window);
    screen.itemTemplate = LevelRowTemplate();
    screen.itemRoot = rows;
    screen.itemInterval = LEVEL_ROW_INTERVAL;
    // The middle of the path; BuildLevelList replaces this value after the call.
    screen.startProgress = 0.5f;
    screen.scrollDirection = Screen::ScrollDirection::Vertical;
    screen.itemCircleRadius = 0.45f;
}

// Builds the level-up screen from the shared level rows, adding confetti and the stamp sound,
// which the plain level list goes without.
LobbyFishingResultLevelUp* BuildLevelUp(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "FishingResultLevelUp", Vector3(0.0f, 0.0f, -0.1f));
    EffectContainer* common = Effects(world, *window, {"Confetti"});
    FloatTweener* scroll = ScrollTween(*window);
    auto* screen = Parts::FinishWindow<LobbyFishingResultLevelUp>(world, window, {{"PlayStampComplete", "PLAY_MV_SE_STAMP"}});
    PlaceLevelRows(world, window, *screen);
    screen->floatTweener = scroll;
    screen->commonEffectContainer = common;
    return screen;
}

LobbyUserLevelUnlockTable* BuildLevelList(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "UserLevelUnlockTable", Vector3(0.0f, 0.0f, -0.1f));
    FloatTweener* scroll = ScrollTween(*window);
    auto* table = Parts::FinishWindow<LobbyUserLevelUnlockTable>(world, window);
    PlaceLevelRows(world, window, *table);
    // Has to come after PlaceLevelRows, which sets 0.5. The list starts one interval from the
    // beginning of the path instead of at its middle.
    table->startProgress = LEVEL_ROW_INTERVAL;
    table->floatTweener = scroll;
    return table;
}

LobbyFishingResultLevelUpCertificate* BuildCertificate(World& world, SceneObject& root) {
    SceneObject* screen = world.CreateObject("FishingResultLevelUpCertificate", &root);
    screen->SetActive(false);
    // The paper is an object of its own so that Grow below scales only the certificate; the screen
    // and the effects attached to it keep their size.
    SceneObject* paper = world.CreateObject("Certificate", screen);
    paper->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.2f));
    SceneObject* canvas = Parts::WindowCanvas(world, paper, Vector2(0.9f, 0.6f));
    auto* certificate = screen->AddComponent<LobbyFishingResultLevelUpCertificate>();
    certificate->levelNameText = Parts::Label(world, canvas, "LevelName", Vector2(850.0f, 150.0f), Vector2(0.0f, 80.0f), 0, 72);
    certificate->gradeCountText = Parts::Label(world, canvas, "GradeCount", Vector2(400.0f, 100.0f), Vector2(0.0f, -120.0f), 0, 56);
    certificate->certificateScaleTweener = Grow(*paper, GROW_SECS);
    certificate->commonEffectContainer = Effects(world, *screen, {"Confetti"});
    certificate->effectContainer = Effects(world, *screen, {"LevelUpLabel"});
    certificate->soundEventContainer = Parts::Sounds(world, screen, {{"PlayLevelUpAchevement", "PLAY_MV_SE_AMBIENCE_RESULT"},
                                                                     {"StopLevelUpAchevement", "STOP_MV_SE_AMBIENCE_RESULT"}});
    screen->SetActive(true);
    return certificate;
}

// Makes the template for a row of the unlock screen: an icon and a description that the row fills
// from its reward.
std::shared_ptr<Engine::TemplateAsset> UnlockRowTemplate() {
    auto made = std::make_shared<Engine::TemplateAsset>();
    made->builder = [](World& w) {
        SceneObject* object = w.CreateObject("UnlockRow");
        object->SetActive(false);
        Engine::UI::RectTransform::Require(*object).SetSizeDelta(Vector2(1000.0f, 160.0f));
        auto* row = object->AddComponent<LobbyFishingResultUnlockListItem>();
        // The icon spans -480 to -360 and the description -320 to 480, which leaves 40 between
        // them and keeps both inside the 1000-unit row.
        row->iconImage = Picture(w, object, "Icon", Vector2(120.0f), Vector2(-420.0f, 0.0f));
        row->descriptionText = Parts::Label(w, object, "Description", Vector2(800.0f, 140.0f), Vector2(80.0f, 0.0f), 0, 44);
        // Not made with Grow, whose end scale of 1 would be wrong here: StartAnimation sets the
        // target and runs from zero to ROW_SCALE. At 0.001 the 1000-unit row ends up 1 unit wide
        // in its parent's space.
        auto* grow = object->AddComponent<ScaleTweener>();
        grow->SetDurationSecs(GROW_SECS);
        row->scaleTweener = grow;
        object->SetActive(true);
        return object;
    };
    return made;
}

// Builds the unlock screen: its window, the two effect containers, the title and cell sounds, and
// the list settings for its rows.
LobbyFishingResultUnlock* BuildUnlock(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "FishingResultUnlock", Vector3(0.0f, 0.0f, -0.1f));
    EffectContainer* common = Effects(world, *window, {"Confetti"});
    EffectContainer* title = Effects(world, *window, {"TitleLabel"});
    FloatTweener* scroll = ScrollTween(*window);
    SceneObject* rows = world.CreateObject("Rows", window);
    auto* screen = Parts::FinishWindow<LobbyFishingResultUnlock>(world, window, {{"PlayShowFishingResultTitleShow", "PLAY_MV_SE_RESULTJINGLE"},
                                                                                 {"PlayCellEffect", "PLAY_MV_SE_UNLOCK"}});
    screen->itemTemplate = UnlockRowTemplate();
    screen->itemRoot = rows;
    screen->itemInterval = UNLOCK_ROW_INTERVAL;
    // The first reward waits just past the middle, where the first scroll brings it.
    screen->startProgress = 0.5f + UNLOCK_ROW_INTERVAL;
    screen->scrollDirection = LobbyFishingResultUnlock::ScrollDirection::Vertical;
    screen->floatTweener = scroll;
    screen->commonEffectContainer = common;
    screen->effectContainer = title;
    return screen;
}

} // namespace

// Creates a new holder object under parent on each call, so one screen can have several
// containers. The effects play at root, or at parent when root is null.
EffectContainer* Effects(World& world, SceneObject& parent, const std::vector<std::string>& names, SceneObject* root) {
    SceneObject* holder = world.CreateObject("Effects", &parent);
    auto* container = holder->AddComponent<EffectContainer>();
    container->rootObject = root ? root : &parent;
    for (const std::string& name : names) {
        EffectParams params;
        params.name = name;
        // Loaded here, while the screen is being built, under the path that RegisterTemplates uses
        // for the same name.
        params.template_ = world.resources.Load<Engine::TemplateAsset>(EffectPath(name));
        params.playAtRootObject = true;
        container->effectList.push_back(std::move(params));
    }
    return container;
}

// The names that get a template. A name passed to Effects has to be listed here too, or nothing is
// registered for it. "LabelNew" and "NewLabel" are two separate effects: the first is the title of
// the new fish list, the second belongs to the tally.
std::vector<std::string> EffectNames() {
    std::vector<std::string> names = {"Confetti", "LabelNew", "UpdateStarLabel", "NewLabel", "LevelUpLabel", "TitleLabel"};
    for (int rank = 2; rank <= 4; ++rank) names.push_back(Numbered("FishEffectFlash{0}", rank));
    for (int star = 1; star <= 4; ++star) names.push_back(Numbered("Rare{0}", star));
    // The d2 format pads to two digits, giving AuraRare02 to AuraRare05.
    for (int rarity = 2; rarity <= 5; ++rarity) names.push_back(Numbered("AuraRare{0:d2}", rarity));
    return names;
}

void RegisterTemplates(World& world) {
    for (const std::string& name : EffectNames()) {
        // The name is captured by value because the builder can run after the loop's variable and
        // the list are gone.
        world.resources.RegisterTemplate(EffectPath(name), [name](World& w) {
            SceneObject* effect = w.CreateObject(name);
            auto* particles = effect->AddComponent<Engine::ParticleSystem>();
            // Plays once: no looping and no steady emission, just a single burst of 20 particles
            // at the start.
            particles->loop = false;
            particles->duration = EFFECT_SECS;
            particles->startLifetime = EFFECT_SECS;
            particles->rateOverTime = 0.0f;
            particles->bursts = {{0.0f, 20}};
            // Last: the effect reads its system when it is created.
            effect->AddComponent<EffectParticleComponent>();
            return effect;
        });
    }
}

// Builds the screens under root and stores each in its field of ui. The two fish lists share
// FinishFishList and differ in their title effect, the name of their counter and whether the cells
// carry stars.
void Build(World& world, SceneObject& root, LobbyUIManager& ui) {
    ui.fishingResultAccounting = BuildAccounting(world, root);
    ui.fishingResultNewFish = FinishFishList<LobbyFishingResultNewFish>(
        world, Parts::Window(world, &root, "FishingResultNewFish", Vector3(0.0f, 0.0f, -0.1f)), "LabelNew", "BookCount", false);
    ui.fishingResultUpdateFishGrade = FinishFishList<LobbyFishingResultUpdateFishGrade>(
        world, Parts::Window(world, &root, "FishingResultUpdateFishGrade", Vector3(0.0f, 0.0f, -0.1f)), "UpdateStarLabel",
        "GradeCount", true);
    // Added here because only the grade list has this tweener, while FinishFishList serves both
    // lists. It scales the whole counter, which AnimationRoutine switches on just before playing
    // it.
    if (LobbyFishingResultUpdateFishGrade* grade = ui.fishingResultUpdateFishGrade.Get())
        if (Engine::SceneObject* counter = grade->countObject.Get()) grade->gradeCountScaleTweener = Grow(*counter, GROW_SECS);
    ui.fishingResultLevelUp = BuildLevelUp(world, root);
    ui.fishingResultLevelUpCertificate = BuildCertificate(world, root);
    ui.fishingResultUnlock = BuildUnlock(world, root);
    ui.userLevelUnlockTable = BuildLevelList(world, root);
}

} // namespace ZUNT::VR::Morv::LobbyResultScreens
