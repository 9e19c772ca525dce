/*
 * Builds the ceremony's scene objects in code: the panels under the UI manager, and the manager's
 * own tree with podium, trophies, crackers, effects and sounds. Register stores a particle
 * template for each effect name, and the Effects helper later loads templates by the same paths,
 * so Register belongs before both build calls. The small helpers create child objects, labels,
 * models, tweeners and containers, which the panel builders wire into the fields of their windows.
 * Names tie the parts together: effects and sounds are stored under the constants of the classes
 * that play them.
 */
#include "game/guidance/ceremony/FishingCeremonyTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/core/camera/Billboard.h"
#include "framework/core/effect/EffectContainer.h"
#include "framework/core/effect/EffectParticleComponent.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/ScaleTweener.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/guidance/ceremony/FishingCeremonyHoldObject.h"
#include "game/guidance/ceremony/FishingCeremonyManager.h"
#include "game/guidance/ceremony/FishingCeremonyRankingBoard.h"
#include "game/guidance/windows/FishingCompetitionMedalWindow.h"
#include "game/guidance/windows/FishingCompetitionPossessionMedal.h"
#include "game/guidance/windows/FishingCompetitionPossessionPrize.h"
#include "game/guidance/windows/FishingMedalPresentBoxLoopStateMachineBehaviour.h"
#include "game/guidance/windows/FishingScoreWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Format.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

namespace {

// Shared by the ranking board's show and hide tweens and the prize panel's growth, so changing it
// alters all three.
constexpr float PANEL_TWEEN_SECS = 0.3f;
// The opening and closing times are the lengths of the present box's Open and Close clips, and so
// decide how long the animator stays in those states.
constexpr float PRESENT_BOX_OPEN_SECS = 1.5f;
constexpr float PRESENT_BOX_CLOSE_SECS = 1.0f;
constexpr float MEDAL_GROW_SECS = 0.5f;
// Serves as both the emission duration and the particle lifetime of the effect templates.
constexpr float EFFECT_SECS = 2.0f;

// Puts one argument into a name pattern: "FireWorks{0}" with 2 gives "FireWorks2". If formatting
// fails the raw pattern is returned, so the result is then a name that still contains its
// placeholder rather than an empty string.
template <class A>
std::string Named(std::string_view format, A&& argument) {
    return Engine::TryFormat(format, std::forward<A>(argument)).value_or(std::string(format));
}

/// A named sound and the sound-project event it posts.
struct NamedSound {
    // The key under which the playing class looks the sound up; it also names the scene object
    // that carries it.
    std::string name;
    std::string middlewareEvent;
};

/// The names of every effect the ceremony's containers hold.
std::vector<std::string> EffectNames() {
    // This list has to cover every name that the builders below pass to Effects, since Register
    // makes templates for these names alone. Fireworks are numbered from 0, while the merit and
    // medal splash effects are numbered by rank from 1.
    std::vector<std::string> names;
    for (int i = 0; i < FishingCeremonyTemplates::FIREWORKS_COUNT; ++i)
        names.push_back(Named(FishingCeremonyManager::FIREWORKS_EFFECT_FORMAT, i));
    names.emplace_back(FishingCeremonyManager::BALLOON_EFFECT);
    names.emplace_back(FishingCeremonyManager::CONFETTI_EFFECT);
    names.emplace_back(FishingCeremonyHoldObject::FIRE_EFFECT);
    for (int rank = 1; rank <= FishingCeremonyTemplates::EFFECT_RANK_COUNT; ++rank) {
        names.push_back(FishingScoreWindow::MeritEffectName(rank));
        names.push_back(Named(FishingCompetitionMedalWindow::MEDAL_SPLASH_EFFECT_FORMAT, rank));
    }
    names.emplace_back(FishingCompetitionMedalWindow::GET_LABEL_EFFECT);
    return names;
}

// Registration and loading both go through this function, which keeps their paths identical.
std::string EffectPath(std::string_view name) { return Named(FishingCeremonyTemplates::EFFECT_PATH_FORMAT, name); }

// The position is relative to the parent, so a child follows when its parent is moved, turned or
// scaled. The podium anchors and the growing panels rely on this.
Engine::SceneObject* Child(Engine::World& world, const std::string& name, Engine::SceneObject& parent,
                           const Engine::Vector3& localPosition = Engine::Vector3(0.0f)) {
    Engine::SceneObject* child = world.CreateObject(name, &parent);
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

// Returns the text component instead of its object, so that the builders can assign it straight to
// a window's field. The text is centred on the given position and therefore spreads evenly to both
// sides as it gets longer.
Engine::UI::Text* Label(Engine::World& world, const std::string& name, Engine::SceneObject& parent, int fontSize,
                        const Engine::Vector3& localPosition = Engine::Vector3(0.0f)) {
    auto* text = Child(world, name, parent, localPosition)->AddComponent<Engine::UI::Text>();
    // In the game's font like every label, so the scene's localisation can swap it.
    text->font = world.resources.Load<Engine::FontAsset>(std::string(LocalizationUI::RESOURCE_PATH_ZUNT_FONTS) + "ja/" +
                                                         std::string(LocalizationUI::DEFAULT_FONT_NAME));
    text->fontSize = fontSize;
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    return text;
}

// The object's name is also its mesh name, so renaming a model here makes it ask for a different
// mesh.
Engine::SceneObject* Model(Engine::World& world, const std::string& name, Engine::SceneObject& parent,
                           const Engine::Vector3& localPosition = Engine::Vector3(0.0f)) {
    Engine::SceneObject* model = Child(world, name, parent, localPosition);
    auto* renderer = model->AddComponent<Engine::MeshRenderer>();
    renderer->meshName = name;
    renderer->SetSharedMaterial(Engine::Material::Create("Standard"));
    return model;
}

// Adds a tween from nothing to full size. With startHidden the object's scale is set to zero at
// once, so it cannot be seen before the tween plays; otherwise the object keeps its present scale
// until then.
ScaleTweener* Grow(Engine::SceneObject& object, float secs, bool startHidden) {
    auto* tweener = object.AddComponent<ScaleTweener>();
    tweener->durationSecs = secs;
    tweener->from = Engine::Vector3(0.0f);
    tweener->to = Engine::Vector3(1.0f);
    if (startHidden) object.GetTransform().SetLocalScale(Engine::Vector3(0.0f));
    return tweener;
}

/// The sounds on holders of their own under parent, then their container (the tree is still inactive).
SoundEventContainer* Sounds(Engine::World& world, Engine::SceneObject& parent, const std::vector<NamedSound>& sounds) {
    Engine::SceneObject* holder = Child(world, "Sounds", parent);
    for (const NamedSound& sound : sounds) {
        Engine::SceneObject* object = world.CreateObject(sound.name, holder);
        // The sound's parts go on an object of its own, because each sound needs its own
        // middleware event and its own event name.
        object->AddComponent<Platform::SoundObject>();
        object->AddComponent<Platform::SoundEventComponent>(sound.middlewareEvent);
        // Windows look sounds up by constants such as SHOW_SOUND, so the name given here has to
        // come from the same constant.
        object->AddComponent<SoundEvent>()->eventName = sound.name;
    }
    // The container is added once all sound objects stand below the holder. Its root is the panel
    // or manager object itself, not the holder.
    auto* container = holder->AddComponent<SoundEventContainer>();
    container->rootObject = &parent;
    return container;
}

/// The named effects, each played at the place given (the root object when none).
EffectContainer* Effects(Engine::World& world, Engine::SceneObject& root, const std::vector<std::string>& names,
                         Engine::Transform* playAt = nullptr) {
    Engine::SceneObject* holder = Child(world, "Effects", root);
    auto* container = holder->AddComponent<EffectContainer>();
    container->rootObject = &root;
    for (const std::string& name : names) {
        EffectParams params;
        params.name = name;
        // The path is built from the effect's name, so a name absent from EffectNames has no
        // template registered by Register.
        params.template_ = world.resources.Load<Engine::TemplateAsset>(EffectPath(name));
        params.playAtTransform = playAt;
        // The opposite of having a transform: an effect plays either at the given place or at the
        // root object, and the two settings cannot contradict each other.
        params.playAtRootObject = playAt == nullptr;
        container->effectList.push_back(std::move(params));
    }
    return container;
}

// The controller is built on the first call and shared by all later ones; it is const because a
// change would reach every animator that uses it. The states run Open, Loop, Close, Closed. Open
// leaves at the end of its 1.5 second clip, Loop waits for the close trigger, and Close leaves at
// the end of its 1 second clip, so the clips take 2.5 seconds plus the time spent in Loop.
std::shared_ptr<const Engine::AnimatorController> PresentBoxController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        const std::string canClose(FishingCompetitionMedalWindow::CAN_CLOSE_TRIGGER);
        // The parameter and the condition on Loop use the same string, taken from the medal
        // window's constant; with differing names the box would never leave Loop.
        c->AddTrigger(canClose);
        Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        base.AddState("Open", Engine::AnimationClip("PresentBoxOpen", PRESENT_BOX_OPEN_SECS)).AddTransition("Loop").ExitTime(1.0f);
        base.AddState("Loop", Engine::AnimationClip("PresentBoxLoop", 1.0f, true))
            .AddBehaviour<FishingMedalPresentBoxLoopStateMachineBehaviour>()
            .AddTransition("Close")
            .When(Engine::AnimatorConditionMode::If, canClose);
        base.AddState("Close", Engine::AnimationClip("PresentBoxClose", PRESENT_BOX_CLOSE_SECS)).AddTransition("Closed").ExitTime(1.0f);
        // Closed has no transition out, so the box stays in this state once it gets there.
        base.AddState("Closed", Engine::AnimationClip("PresentBoxClosed", 1.0f, true));
        base.defaultState = "Open";
        return c;
    }();
    return controller;
}

// --- the panels -----------------------------------------------------------------------------------

FishingCeremonyRankingBoard* BuildRankingBoard(Engine::World& world, Engine::SceneObject& parent) {
    // The root carries the canvas, the billboard and the window, while the tweeners sit on Body.
    // Scaling Body leaves the root free to take the scale of the anchor it is placed at.
    Engine::SceneObject* root = Child(world, "RankingBoard", parent);
    root->AddComponent<Engine::UI::Canvas>();
    auto* billboard = root->AddComponent<Billboard>();
    billboard->flipForCanvas = true;
    // The board takes its anchor's scale; its body grows and shrinks inside it.
    Engine::SceneObject* body = Child(world, "Body", *root);
    ScaleTweener* show = Grow(*body, PANEL_TWEEN_SECS, false);
    // Mirrors the show tween on the same object. SetScale later replaces the show tween's end and
    // this one's start, which both begin as full size.
    auto* hide = body->AddComponent<ScaleTweener>();
    hide->durationSecs = PANEL_TWEEN_SECS;
    hide->from = Engine::Vector3(1.0f);
    hide->to = Engine::Vector3(0.0f);
    // A separate object below Body, so that the ranking part can be switched on and off without
    // touching the scale tweens.
    Engine::SceneObject* ranking = Child(world, "Ranking", *body);

    auto* board = root->AddComponent<FishingCeremonyRankingBoard>();
    board->inactiveAtBeginning = true;
    board->showTweeners = {show};
    board->hideTweeners = {hide};
    board->billboard = billboard;
    board->rankingObject = ranking;
    // Added in seat order, because SetData uses the player's seat as the index into this list.
    for (int seat = 0; seat < MorvConstants::PLAYER_COLOR_COUNT; ++seat) board->cellBoardColorList.push_back(MorvConstants::PlayerColor(seat));
    for (int place = 1; place <= FishingCeremonyTemplates::BOARD_COLUMN_COUNT; ++place) {
        // Rows run downwards 0.35 apart: place 1 lies at a height of 0.65, place 2 at 0.30 and
        // place 3 at -0.05.
        Engine::SceneObject* columnObject = Child(world, "Column" + std::to_string(place), *ranking, Engine::Vector3(0.0f, 1.0f - 0.35f * place, 0.0f));
        auto* column = columnObject->AddComponent<FishingCeremonyRankingBoardColumn>();
        column->avatarImage = Child(world, "Avatar", *columnObject, Engine::Vector3(-0.8f, 0.0f, 0.0f))->AddComponent<Engine::UI::RawImage>();
        column->playerNameText = Label(world, "Name", *columnObject, 20, Engine::Vector3(-0.2f, 0.0f, 0.0f));
        column->scoreText = Label(world, "Score", *columnObject, 24, Engine::Vector3(0.5f, 0.0f, 0.0f));
        column->scoreUnitText = Label(world, "Unit", *columnObject, 16, Engine::Vector3(0.8f, 0.0f, 0.0f));
        auto* label = Child(world, "Label", *columnObject, Engine::Vector3(-1.0f, 0.0f, 0.0f))->AddComponent<Engine::UI::Image>();
        column->labelImage = label;
        // Columns must be added in order of place, since the board finds the column for a rank at
        // index rank - 1.
        board->columns.push_back(column);
    }
    board->soundEventContainer = Sounds(world, *root, {{std::string(FishingCeremonyRankingBoard::SHOW_SOUND), "PLAY_MV_SE_RANKBORAD"}});
    return board;
}

FishingScoreWindow* BuildScoreWindow(Engine::World& world, Engine::SceneObject& parent) {
    Engine::SceneObject* root = Child(world, "FishingScoreWindow", parent);
    root->AddComponent<Engine::UI::Canvas>();
    auto* window = root->AddComponent<FishingScoreWindow>();
    // The title stands above one row that holds, from left to right, the rank, the score and its
    // unit.
    window->titleText = Label(world, "Title", *root, 28, Engine::Vector3(0.0f, 0.45f, 0.0f));
    window->rankText = Label(world, "Rank", *root, 48, Engine::Vector3(-0.4f, 0.0f, 0.0f));
    window->scoreText = Label(world, "Score", *root, 36, Engine::Vector3(0.3f, 0.0f, 0.0f));
    window->scoreUnitText = Label(world, "Unit", *root, 20, Engine::Vector3(0.7f, 0.0f, 0.0f));
    std::vector<std::string> merits;
    // Takes the names from MeritEffectName, as EffectNames does, so the window asks for exactly
    // the templates that were registered. They play at the window's root, as no transform is
    // passed.
    for (int rank = 1; rank <= FishingCeremonyTemplates::EFFECT_RANK_COUNT; ++rank) merits.push_back(FishingScoreWindow::MeritEffectName(rank));
    window->effectContainer = Effects(world, *root, merits);
    window->soundEventContainer = Sounds(world, *root,
                                         {{std::string(FishingScoreWindow::POP_SOUND), "PLAY_MV_SE_RESULTPOP"},
                                          {std::string(FishingScoreWindow::JINGLE_SOUND), "PLAY_MV_SE_RESULTJINGLE"},
                                          {std::string(FishingScoreWindow::AUDIENCE_SOUND), "PLAY_MV_SE_AUDIENCE01"}});
    return window;
}

FishingCompetitionMedalWindow* BuildMedalWindow(Engine::World& world, Engine::SceneObject& parent) {
    Engine::SceneObject* root = Child(world, "FishingCompetitionMedalWindow", parent);
    auto* window = root->AddComponent<FishingCompetitionMedalWindow>();
    // The animator sits on the parent of base and lid, so both parts of the box belong to the
    // hierarchy it drives.
    Engine::SceneObject* box = Child(world, "PresentBox", *root);
    window->presentBoxAnimator = box->AddComponent<Engine::Animator>(PresentBoxController());
    window->presentBoxBaseObject = Model(world, "PresentBoxBase", *box);
    window->presentBoxLidObject = Model(world, "PresentBoxLid", *box, Engine::Vector3(0.0f, 0.3f, 0.0f));
    Engine::SceneObject* count = Child(world, "MedalCount", *root, Engine::Vector3(0.0f, 0.6f, 0.0f));
    window->medalCountObject = count;
    // The digit slots are children of the count object, so this one tweener grows them together,
    // and its zero starting scale keeps them hidden until then.
    window->caughtMedalScaleTweener = Grow(*count, MEDAL_GROW_SECS, true);
    // Slots run from right to left, 0.3 apart: slot 0 lies at x = 0.15, slot 1 at -0.15 and slot
    // 2, if there is one, at -0.45. Changing the order in the list would change which position a
    // digit index refers to.
    for (int i = 0; i < FishingCeremonyTemplates::MEDAL_DIGIT_SLOTS; ++i)
        window->medalCountDigitList.push_back(&Child(world, "Digit" + std::to_string(i), *count, Engine::Vector3(0.15f - 0.3f * i, 0.0f, 0.0f))->GetTransform());
    std::vector<std::string> effects;
    for (int rank = 1; rank <= FishingCeremonyTemplates::EFFECT_RANK_COUNT; ++rank)
        effects.push_back(Named(FishingCompetitionMedalWindow::MEDAL_SPLASH_EFFECT_FORMAT, rank));
    effects.emplace_back(FishingCompetitionMedalWindow::GET_LABEL_EFFECT);
    window->effectContainer = Effects(world, *root, effects);
    window->soundEventContainer = Sounds(world, *root,
                                         {{std::string(FishingCompetitionMedalWindow::BOX_OPEN_SOUND), "PLAY_MV_SE_BOXOPEN"},
                                          {std::string(FishingCompetitionMedalWindow::COIN_SHOW_SOUND), "PLAY_MV_SE_BOXCOIN"}});
    return window;
}

FishingCompetitionPossessionMedal* BuildPossessionMedal(Engine::World& world, Engine::SceneObject& parent) {
    Engine::SceneObject* root = Child(world, "FishingCompetitionPossessionMedal", parent);
    root->AddComponent<Engine::UI::Canvas>();
    auto* panel = root->AddComponent<FishingCompetitionPossessionMedal>();
    panel->numberText = Label(world, "Number", *root, 48);
    panel->waitCountUpSeconds = 1.0f;
    panel->waitLeaveSeconds = 2.0f;
    // Starting and stopping the count-up sound are two separate events, so the container needs
    // both names; without the second the panel would have nothing to post for the stop.
    panel->soundEventContainer = Sounds(world, *root,
                                        {{std::string(FishingCompetitionPossessionMedal::PLAY_COUNT_UP_SOUND), "PLAY_MV_SE_COUNTER_LOOP"},
                                         {std::string(FishingCompetitionPossessionMedal::STOP_COUNT_UP_SOUND), "STOP_MV_SE_COUNTER_LOOP"}});
    return panel;
}

FishingCompetitionPossessionPrize* BuildPossessionPrize(Engine::World& world, Engine::SceneObject& parent) {
    Engine::SceneObject* root = Child(world, "FishingCompetitionPossessionPrize", parent);
    auto* panel = root->AddComponent<FishingCompetitionPossessionPrize>();
    // Canvas, text and anchors hang below Display, not the root. Display starts at scale zero,
    // which hides them all while the root with the panel component keeps its normal scale.
    Engine::SceneObject* display = Child(world, "Display", *root);
    display->AddComponent<Engine::UI::Canvas>();
    panel->prizeScaleTweener = Grow(*display, PANEL_TWEEN_SECS, true);
    panel->achievementText = Label(world, "Achievement", *display, 24, Engine::Vector3(0.0f, -0.5f, 0.0f));
    // The anchors lie inside Display, so whatever is placed under them grows with the panel.
    panel->coverAnchor = &Child(world, "CoverAnchor", *display)->GetTransform();
    panel->coverAccessoryAnchor = &Child(world, "CoverAccessoryAnchor", *display, Engine::Vector3(0.0f, 0.2f, 0.0f))->GetTransform();
    return panel;
}

} // namespace

void FishingCeremonyTemplates::Register(Engine::World& world) {
    for (const std::string& name : EffectNames()) {
        // The name is captured by value because the factory can run long after this loop, when the
        // list returned by EffectNames no longer exists.
        world.resources.RegisterTemplate(EffectPath(name), [name](Engine::World& w) {
            Engine::SceneObject* root = w.CreateObject(name);
            auto* particles = root->AddComponent<Engine::ParticleSystem>();
            particles->loop = false;
            particles->duration = EFFECT_SECS;
            particles->startLifetime = EFFECT_SECS;
            // With no continuous emission, the single burst of 30 at time 0 is all that appears.
            // Those particles live for 2 seconds, as long as the system runs, so the effect ends
            // without stragglers.
            particles->rateOverTime = 0.0f;
            particles->bursts = {{0.0f, 30}};
            // Last: the effect reads its system when it is created.
            root->AddComponent<EffectParticleComponent>();
            return root;
        });
    }
}

// Stores each new panel in the UI manager's fields. A second call would build another set and
// point the fields at it, leaving the first set under the same owner.
void FishingCeremonyTemplates::BuildPanels(Engine::World& world, FishingUIManager& ui) {
    Engine::SceneObject& parent = ui.Owner();
    ui.rankingBoard = BuildRankingBoard(world, parent);
    ui.fishingScoreWindow = BuildScoreWindow(world, parent);
    ui.fishingCompetitionMedalWindow = BuildMedalWindow(world, parent);
    ui.competitionPossessionMedal = BuildPossessionMedal(world, parent);
    ui.competitionPossessionPrize = BuildPossessionPrize(world, parent);
}

FishingCeremonyManager* FishingCeremonyTemplates::BuildCeremony(Engine::World& world) {
    Engine::SceneObject* root = world.CreateObject("FishingCeremonyManager");
    // Scene data is read at creation, so the tree is filled in while inactive.
    root->SetActive(false);
    // Added while the root is inactive, so the fields filled in below are complete before the
    // manager is created in the active scene.
    auto* manager = root->AddComponent<FishingCeremonyManager>();

    Engine::SceneObject* podium = Model(world, "Podium", *root);
    manager->podium = podium;
    // The places and anchors ride on the podium, which is moved to the stage's podium place.
    const Engine::Vector3 standing[] = {{0.0f, 1.0f, 0.0f}, {-1.2f, 0.7f, 0.0f}, {1.2f, 0.5f, 0.0f}};
    // The standing table has one entry per podium place, so raising PODIUM_RANKS needs a further
    // entry or the index runs past its end. Place 1 stands highest in the middle, place 2 at x =
    // -1.2 and place 3 at x = 1.2, a little lower.
    for (int place = 1; place <= FishingCeremonyManager::PODIUM_RANKS; ++place)
        manager->podiumPlayerAnchors.push_back(&Child(world, "PodiumPlayer" + std::to_string(place), *podium, standing[place - 1])->GetTransform());
    Engine::Transform& guide = Child(world, "NavigatorAnchor", *podium, Engine::Vector3(2.5f, 0.0f, 1.5f))->GetTransform();
    guide.SetLocalRotation(Engine::Math::Euler(0.0f, -120.0f, 0.0f));
    manager->navigatorAnchor = &guide;
    // The board stands behind the podium for its three, and higher up for those watching from their places.
    Engine::Transform& ranker = Child(world, "RankerRankingBoardAnchor", *podium, Engine::Vector3(0.0f, 3.0f, -2.0f))->GetTransform();
    Engine::Transform& other = Child(world, "OtherRankingBoardAnchor", *podium, Engine::Vector3(0.0f, 4.5f, -3.0f))->GetTransform();
    // The manager shows the board here without turning it to the camera, so these rotations decide
    // which way it faces. Both anchors are turned half round about the vertical axis.
    ranker.SetLocalRotation(Engine::Math::Euler(0.0f, 180.0f, 0.0f));
    other.SetLocalRotation(Engine::Math::Euler(0.0f, 180.0f, 0.0f));
    manager->rankerRankingBoardAnchor = &ranker;
    manager->otherRankingBoardAnchor = &other;

    // Added in order of place, as the manager reads them at index place - 1. They hang on the
    // root, not the podium, so moving the podium does not move them.
    for (int place = 1; place <= FishingCeremonyManager::PODIUM_RANKS; ++place)
        manager->trophies.push_back(Model(world, "Trophy" + std::to_string(place), *root));
    // Hold objects are handed out one per player ranked 4th or lower, and GetHoldObject returns
    // null when they run out, so the count has to cover all such players.
    for (int i = 1; i <= FishingCeremonyTemplates::HOLD_OBJECT_COUNT; ++i) {
        Engine::SceneObject* cracker = Model(world, "Cracker" + std::to_string(i), *root);
        auto* hold = cracker->AddComponent<FishingCeremonyHoldObject>();
        // Each cracker has its own container and plays the effect at itself, so firing one does
        // not depend on the others.
        hold->effectContainer = Effects(world, *cracker, {std::string(FishingCeremonyHoldObject::FIRE_EFFECT)});
        manager->holdObjects.push_back(hold);
    }

    std::vector<std::string> effects;
    for (int i = 0; i < FishingCeremonyTemplates::FIREWORKS_COUNT; ++i) effects.push_back(Named(FishingCeremonyManager::FIREWORKS_EFFECT_FORMAT, i));
    effects.emplace_back(FishingCeremonyManager::BALLOON_EFFECT);
    effects.emplace_back(FishingCeremonyManager::CONFETTI_EFFECT);
    // These effects play at the podium's transform, so they follow it when it is moved to its
    // place on the stage.
    manager->effectContainer = Effects(world, *root, effects, &podium->GetTransform());
    // This assignment overrides the default in the manager's header, so a new cycle has to be set
    // here to take effect.
    manager->fireworksEffectPlayCycle = 4.0f;

    std::vector<NamedSound> sounds;
    // Place 1 becomes "PlayRank1", which posts "PLAY_MV_SE_AUDIENCE01". The zero is part of the
    // literal, so the two-digit pattern holds for places up to 9.
    for (int place = 1; place <= FishingCeremonyManager::PODIUM_RANKS; ++place)
        sounds.push_back({Named(FishingCeremonyManager::PLAY_RANK_SOUND_FORMAT, place), "PLAY_MV_SE_AUDIENCE0" + std::to_string(place)});
    sounds.push_back({std::string(FishingCeremonyManager::PLAY_CLAP_SOUND), "PLAY_MV_SE_CLAP"});
    manager->soundEventContainer = Sounds(world, *root, sounds);
    // Activation comes last, since creation reads the scene data; anything assigned after this
    // line could come too late for it.
    root->SetActive(true);
    return manager;
}

} // namespace ZUNT::VR::Morv
