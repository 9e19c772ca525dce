/*
 * Builds the avatar's object trees in code and registers a builder for each under a loader path.
 * Register adds the two shaders first, then the builders for the avatar base and for the models in
 * the COVERS, HANDS and ACCESSORIES tables. A builder creates its objects, finds its shaders by
 * name and takes animator controllers from the world's shared AvatarContent. The order of
 * materials is the contract with AvatarTintable: tintable slots come first, a cover's face last.
 * AvatarView later finds the accessory anchors by the names given here.
 */
#include "game/avatar/AvatarTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarCommonAnimation.h"
#include "game/avatar/AvatarFace.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/avatar/AvatarTintable.h"
#include "game/avatar/AvatarView.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace ZUNT::VR::Morv {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

// Turns channels of 0 to 255 into floats of 0 to 1 with full opacity; 204 becomes 0.8.
Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// --- the packaged models --------------------------------------------------------------
// Every cover takes the same four tint slots (the tint screen shows one button per
// slot), so a record's colours fit every cover; its fifth material is the face.

constexpr int COVER_TINT_SLOTS = 4;

// The position in colors is the slot number: it becomes the material index in BuildCover, which is
// also the index of the tint colour AvatarTintable writes there.
struct CoverModel {
    int id;
    const char* mesh;
    std::array<Color, COVER_TINT_SLOTS> colors;  // as authored, before any tint
};

// One record yields two templates, a left and a right hand with the same id. tintSlots must not
// exceed COVER_TINT_SLOTS, because BuildHand reads that many of the first cover's colours.
struct HandsModel {
    int id;
    const char* mesh;
    int tintSlots;  // the leading cover slots the hands share
};

struct AccessoryModel {
    int id;
    const char* mesh;
    std::vector<Color> colors;
};

// The first record also supplies the hands' starting colours, so putting another one first changes
// how untinted hands look.
const std::array<CoverModel, 5> COVERS = {{
    {100001, "FishingParka", {Rgb(52, 101, 164), Rgb(238, 238, 236), Rgb(204, 0, 0), Rgb(136, 138, 133)}},
    {100002, "LifeVest", {Rgb(245, 121, 0), Rgb(46, 52, 54), Rgb(252, 233, 79), Rgb(186, 189, 182)}},
    {100003, "Raincoat", {Rgb(237, 212, 0), Rgb(85, 87, 83), Rgb(32, 74, 135), Rgb(211, 215, 207)}},
    {100004, "WaderSuit", {Rgb(78, 154, 6), Rgb(143, 89, 2), Rgb(46, 52, 54), Rgb(233, 185, 110)}},
    {100005, "Happi", {Rgb(164, 0, 0), Rgb(255, 255, 255), Rgb(32, 74, 135), Rgb(196, 160, 0)}},
}};

const std::array<HandsModel, 5> HANDS = {{
    {110001, "Glove", 2},
    {110002, "FingerlessGlove", 2},
    {110003, "RubberGlove", 1},
    {110004, "WaderGlove", 2},
    {110005, "Tekko", 2},
}};

const std::array<AccessoryModel, 4> ACCESSORIES = {{
    {120001, "Cap", {Rgb(204, 0, 0), Rgb(238, 238, 236)}},
    {120002, "Backpack", {Rgb(85, 87, 83)}},
    {120003, "RodCase", {Rgb(143, 89, 2), Rgb(46, 52, 54)}},
    {120004, "TackleBelt", {Rgb(117, 80, 123)}},
}};

// Where the accessory anchors sit on every cover: 1 the head, 2 the back, 3 the waist.
const std::array<Vector3, AvatarTemplates::ACCESSORY_ANCHOR_COUNT> ACCESSORY_ANCHOR_POSITIONS = {{
    {0.0f, 0.42f, 0.0f},
    {0.0f, 0.0f, -0.16f},
    {0.0f, -0.05f, 0.12f},
}};

/// The shaders and animator descriptions every avatar of a world shares.
struct AvatarContent {
    std::shared_ptr<const Engine::AnimatorController> bodyController;
    std::shared_ptr<const Engine::AnimatorController> handController;
};

// Builds Idle, one state per gesture type and GoFish; the gestures and GoFish can be entered from
// any state and return to Idle. Body and hand controllers get the same parameter names, so the
// same triggers fit both.
std::shared_ptr<const Engine::AnimatorController> MakeController(std::string_view name) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = std::string(name);
    controller->AddTrigger(std::string(AvatarCommonAnimation::TRIGGER_GESTURE));
    controller->AddFloat(std::string(AvatarCommonAnimation::FLOAT_GESTURE_TYPE));
    controller->AddTrigger(std::string(AvatarCommonAnimation::TRIGGER_GO_FISH));
    Engine::AnimatorLayer& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", Engine::AnimationClip("Idle", 2.0f, true));
    for (int type = AvatarCommonAnimation::GESTURE_TYPE_MIN; type <= AvatarCommonAnimation::GESTURE_TYPE_MAX; ++type) {
        const std::string state = "Gesture" + std::to_string(type);
        layer.AddState(state, Engine::AnimationClip(state, 1.5f));
        // The gesture type is a float, so each state claims a band of half a unit either side:
        // type 2 fires above 1.5 and below 2.5. Neighbouring bands do not overlap, so one trigger
        // selects one gesture at most.
        layer.AddAnyStateTransition(state)
            .When(Engine::AnimatorConditionMode::If, std::string(AvatarCommonAnimation::TRIGGER_GESTURE))
            .When(Engine::AnimatorConditionMode::Greater, std::string(AvatarCommonAnimation::FLOAT_GESTURE_TYPE), type - 0.5f)
            .When(Engine::AnimatorConditionMode::Less, std::string(AvatarCommonAnimation::FLOAT_GESTURE_TYPE), type + 0.5f)
            .Duration(0.2f);
        // back() has to be the gesture state added just above, so no other state may be added in
        // between.
        layer.states.back().AddTransition("Idle").ExitTime(1.0f).Duration(0.2f);
    }
    layer.AddState("GoFish", Engine::AnimationClip("GoFish", 1.2f));
    layer.AddAnyStateTransition("GoFish")
        .When(Engine::AnimatorConditionMode::If, std::string(AvatarCommonAnimation::TRIGGER_GO_FISH))
        .Duration(0.1f);
    layer.states.back().AddTransition("Idle").ExitTime(1.0f).Duration(0.2f);
    return controller;
}

// Creates the controllers on first use and hands out the same ones afterwards, so the avatars and
// hands of one world share them. Both must be set together because only the body's is checked.
AvatarContent& Content(Engine::World& world) {
    auto& content = world.Value<AvatarContent>();
    if (!content.bodyController) {
        content.bodyController = MakeController(AvatarTemplates::BODY_CONTROLLER);
        content.handController = MakeController(AvatarTemplates::HAND_CONTROLLER);
    }
    return content;
}

// Makes a new material per call, so parts don't share one. The shader is found by the name
// Register gives it.
std::shared_ptr<Engine::Material> TintMaterial(Engine::World& world, const std::string& name, const Color& color) {
    auto material = Engine::Material::Create(Engine::RenderSystem::Of(world).FindShader(AvatarTemplates::TINT_SHADER));
    material->name = name;
    material->SetColor(AvatarTintable::COLOR_PROPERTY, color);
    return material;
}

SceneObject* Child(Engine::World& world, const std::string& name, SceneObject* parent, const Vector3& localPosition = Vector3(0.0f)) {
    SceneObject* child = world.CreateObject(name, parent);
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

std::string ModelName(int id) {
    return std::string(ToString(Avatar::CategoryFromId(id))) + std::to_string(id);
}

// --- builders ------------------------------------------------------------------------------

SceneObject* BuildCover(Engine::World& world, const CoverModel& model) {
    const std::string name = ModelName(model.id);
    SceneObject* root = world.CreateObject(name);
    SceneObject* body = Child(world, "Body", root);
    auto* renderer = body->AddComponent<Engine::SkinnedMeshRenderer>();
    renderer->meshName = name + "_" + model.mesh;
    renderer->localBounds = Engine::Bounds(Vector3(0.0f, 0.9f, 0.0f), Vector3(0.6f, 1.1f, 0.4f));
    static constexpr std::array<const char*, COVER_TINT_SLOTS> SLOT_NAMES = {"Main", "Sub", "Accent", "Trim"};
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (int slot = 0; slot < COVER_TINT_SLOTS; ++slot)
        materials.push_back(TintMaterial(world, name + "_" + SLOT_NAMES[slot], model.colors[slot]));
    // Has to be the last material: AvatarTintable::Initialize(true) keeps the last copy out of the
    // tints, and GetFaceMaterial returns it for AvatarView::BuildFace to fill.
    auto face = Engine::Material::Create(Engine::RenderSystem::Of(world).FindShader(AvatarTemplates::FACE_SHADER));
    face->name = name + "_Face";
    materials.push_back(std::move(face));
    renderer->SetSharedMaterials(std::move(materials));

    // The skeleton the accessories hang on.
    SceneObject* hips = Child(world, "Hips", root, Vector3(0.0f, 0.9f, 0.0f));
    SceneObject* spine = Child(world, "Spine", hips, Vector3(0.0f, 0.25f, 0.0f));
    SceneObject* head = Child(world, "Head", spine, Vector3(0.0f, 0.35f, 0.0f));
    // Entry n - 1 belongs to anchor n, in step with ACCESSORY_ANCHOR_POSITIONS: anchor 1 hangs on
    // the head, 2 on the spine, 3 on the hips. Both arrays and ACCESSORY_ANCHOR_COUNT must change
    // together.
    SceneObject* parents[AvatarTemplates::ACCESSORY_ANCHOR_COUNT] = {head, spine, hips};
    for (int anchor = 1; anchor <= AvatarTemplates::ACCESSORY_ANCHOR_COUNT; ++anchor)
        Child(world, AvatarView::AccessoryAnchorName(anchor), parents[anchor - 1], ACCESSORY_ANCHOR_POSITIONS[anchor - 1]);
    return root;
}

SceneObject* BuildHand(Engine::World& world, const HandsModel& model, bool left) {
    SceneObject* root = world.CreateObject(left ? "HandL" : "HandR");
    // Each hand has its own Animator, which AvatarView::AttachHands looks up and passes to
    // AvatarCommonAnimation.
    root->AddComponent<Engine::Animator>(Content(world).handController);
    SceneObject* mesh = Child(world, "Mesh", root);
    auto* renderer = mesh->AddComponent<Engine::SkinnedMeshRenderer>();
    renderer->meshName = ModelName(model.id) + "_" + model.mesh + (left ? "_L" : "_R");
    renderer->localBounds = Engine::Bounds(Vector3(0.0f), Vector3(0.1f, 0.12f, 0.18f));
    // Authored in the first cover's colours; the tints replace them.
    std::vector<std::shared_ptr<Engine::Material>> materials;
    // Slot i starts with cover colour i, the same numbering the tints use. RubberGlove, with
    // tintSlots 1, gets a single material.
    for (int slot = 0; slot < model.tintSlots; ++slot)
        materials.push_back(TintMaterial(world, renderer->meshName + "_" + std::to_string(slot), COVERS[0].colors[slot]));
    renderer->SetSharedMaterials(std::move(materials));
    return root;
}

SceneObject* BuildAccessory(Engine::World& world, const AccessoryModel& model) {
    const std::string name = ModelName(model.id);
    SceneObject* root = world.CreateObject(name);
    SceneObject* mesh = Child(world, "Mesh", root);
    auto* renderer = mesh->AddComponent<Engine::MeshRenderer>();
    renderer->meshName = name + "_" + model.mesh;
    renderer->localBounds = Engine::Bounds(Vector3(0.0f), Vector3(0.3f, 0.2f, 0.3f));
    std::vector<std::shared_ptr<Engine::Material>> materials;
    // One material per authored colour. AvatarView keeps these colours when it builds or swaps an
    // accessory; there, only SetAdditionalTintShade writes over the first.
    for (size_t i = 0; i < model.colors.size(); ++i)
        materials.push_back(TintMaterial(world, renderer->meshName + "_" + std::to_string(i), model.colors[i]));
    renderer->SetSharedMaterials(std::move(materials));
    return root;
}

// Sets up the frame of an avatar, with no cover or hands yet; AvatarView hangs those under
// CoverRoot and HandsRoot later.
SceneObject* BuildAvatarBase(Engine::World& world) {
    SceneObject* root = world.CreateObject("Avatar");
    // Inactive while the parts go in, so the components' creation hooks see them.
    root->SetActive(false);

    SceneObject* cameraObject = Child(world, "SnapshotCamera", root, Vector3(0.0f, 1.35f, 1.6f));
    cameraObject->GetTransform().LookAt(Vector3(0.0f, 1.2f, 0.0f));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    // The camera draws this layer alone. AvatarTintable::Initialize and
    // AvatarView::AttachAccessory move part renderers onto it; a renderer on another layer would
    // not show up in a snapshot.
    camera->cullingMask = Layers::GenerateLayerMask({Layers::AvatarSnapshot});
    camera->fieldOfView = 30.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 5.0f;

    SceneObject* viewObject = Child(world, "View", root);
    auto* animator = viewObject->AddComponent<Engine::Animator>(Content(world).bodyController);
    // Must share the object with the view, since AvatarView::OnCreate fetches it with
    // GetComponent.
    auto* animation = viewObject->AddComponent<AvatarCommonAnimation>();
    animation->coverAnimator = animator;
    animation->minGestureIntervalSecs = 6.0f;
    animation->maxGestureIntervalSecs = 12.0f;
    auto* view = viewObject->AddComponent<AvatarView>();
    view->coverRoot = Child(world, "CoverRoot", viewObject);
    view->handsRoot = Child(world, "HandsRoot", viewObject);
    view->leftHandAnchor = Child(world, "LeftHandAnchor", viewObject, Vector3(-0.32f, 0.95f, 0.12f));
    view->rightHandAnchor = Child(world, "RightHandAnchor", viewObject, Vector3(0.32f, 0.95f, 0.12f));

    auto* avatar = root->AddComponent<Avatar>();
    avatar->snapshotCamera = camera;
    root->SetActive(true);
    return root;
}

} // namespace

// Shaders go in first because the builders look them up by name. Each template is registered as a
// builder function, and there are 20 in all: 1 base, 5 covers, 10 hands and 4 accessories.
void AvatarTemplates::Register(Engine::World& world) {
    auto& render = Engine::RenderSystem::Of(world);
    const Color white(1.0f);
    render.RegisterShader(std::string(TINT_SHADER), {{std::string(AvatarTintable::COLOR_PROPERTY), Engine::ShaderPropertyType::Color, white},
                                                     {"_MainTex", Engine::ShaderPropertyType::Texture}});
    render.RegisterShader(std::string(FACE_SHADER), {{std::string(AvatarTintable::COLOR_PROPERTY), Engine::ShaderPropertyType::Color, white},
                                                     {std::string(AvatarFace::LAYER0_TEX), Engine::ShaderPropertyType::Texture},
                                                     {std::string(AvatarFace::HAIR_BACK_TEX), Engine::ShaderPropertyType::Texture},
                                                     {std::string(AvatarFace::FACE_BASE_TEX), Engine::ShaderPropertyType::Texture},
                                                     {std::string(AvatarFace::HAIR_FRONT_TEX), Engine::ShaderPropertyType::Texture},
                                                     {std::string(AvatarFace::FACE_ACCESSORY_TEX), Engine::ShaderPropertyType::Texture}});

    world.resources.RegisterTemplate(AvatarResourceLoader::GetAvatarBaseTemplatePath(), BuildAvatarBase);
    // The lambda holds a reference to the record, not a copy; that works because the tables have
    // static lifetime.
    for (const CoverModel& model : COVERS)
        world.resources.RegisterTemplate(AvatarResourceLoader::GetModelPath(model.id),
                                         [&model](Engine::World& w) { return BuildCover(w, model); });
    // left is captured by value because the loop variable is gone by the time a stored builder
    // runs.
    for (const HandsModel& model : HANDS)
        for (bool left : {true, false})
            world.resources.RegisterTemplate(AvatarResourceLoader::GetHandPath(model.id, left),
                                             [&model, left](Engine::World& w) { return BuildHand(w, model, left); });
    for (const AccessoryModel& model : ACCESSORIES)
        world.resources.RegisterTemplate(AvatarResourceLoader::GetModelPath(model.id),
                                         [&model](Engine::World& w) { return BuildAccessory(w, model); });
}

// Searches the covers only: 100003 gives 4, while the hands id 110001 gives 0.
int AvatarTemplates::CoverTintSlotCount(int coverId) {
    for (const CoverModel& model : COVERS)
        if (model.id == coverId) return COVER_TINT_SLOTS;
    return 0;
}

// Lists 14 ids, covers first, then hands, then accessories. A hands id appears once although it
// has two templates.
std::vector<int> AvatarTemplates::PackagedModelIds() {
    std::vector<int> ids;
    for (const CoverModel& model : COVERS) ids.push_back(model.id);
    for (const HandsModel& model : HANDS) ids.push_back(model.id);
    for (const AccessoryModel& model : ACCESSORIES) ids.push_back(model.id);
    return ids;
}

} // namespace ZUNT::VR::Morv
