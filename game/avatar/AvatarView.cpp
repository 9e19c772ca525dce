/*
 * Assembles an avatar from loaded templates or prepared instances and lets its parts be exchanged
 * afterwards. BuildCover clears the earlier parts, then adds cover, hands and accessory; BuildFace
 * works on the face material BuildCover picked up, so it runs after it. The swap methods detach
 * the worn part, attach the new one with a tintable and return the old one to the caller.
 * coverTintColors outlives the parts, and accessories hang on anchors inside the current cover, so
 * a change of cover moves them too.
 */
#include "game/avatar/AvatarView.h"

#include <string>

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "framework/core/Utils.h"
#include "game/avatar/AvatarCommonAnimation.h"
#include "game/avatar/AvatarFace.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/avatar/AvatarSharedTintable.h"
#include "game/avatar/AvatarTintable.h"
#include "game/avatar/Avatar.h"
#include "platform/animation/Animator.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

namespace {

/// The tintable a prepared instance already carries, or a new one initialised for it.
template <class T>
AvatarTintable* TintableOf(Engine::SceneObject& instance, bool hasFace) {
    // A prepared instance keeps the material copies it already has; hasFace counts only when a
    // tintable is created here.
    if (auto* existing = instance.GetComponent<AvatarTintable>()) return existing;
    T* tintable = instance.AddComponent<T>();
    tintable->Initialize(hasFace);
    return tintable;
}

void Detach(Engine::SceneObject* instance) {
    if (instance) instance->GetTransform().SetParent(nullptr, true);
}

} // namespace

std::string AvatarView::AccessoryAnchorName(int accessoryAnchor) { return "AccessoryAnchor" + std::to_string(accessoryAnchor); }

void AvatarView::OnCreate() {
    coverTintColors.assign(TINT_COLOR_SLOTS, Color32{0, 0, 0, 0});
    commonAnimation = GetComponent<AvatarCommonAnimation>();
}

Engine::SceneObject* AvatarView::Cover() const { return cover ? cover->GetSceneObject() : nullptr; }
Engine::SceneObject* AvatarView::Hands() const { return hands ? hands->GetSceneObject() : nullptr; }

void AvatarView::Show() { Owner().SetActive(true); }
void AvatarView::Hide() { Owner().SetActive(false); }
void AvatarView::ShowHands() {
    if (handsRoot) handsRoot->SetActive(true);
}
void AvatarView::HideHands() {
    if (handsRoot) handsRoot->SetActive(false);
}

// --- building --------------------------------------------------------------------------------

void AvatarView::DestroyBuiltParts() {
    Engine::World& world = GetWorld();
    // Detached first: destruction waits for the end of the frame, and the new parts
    // must not find the old cover's anchors meanwhile.
    for (Engine::SceneObject* old : {coverAccessory.Get(), Cover(), Hands()}) {
        if (!old) continue;
        Detach(old);
        world.Destroy(old);
    }
    // Cleared at once because the old objects live on until the end of the frame. The tint colours
    // and the flag stay.
    cover.Reset();
    hands.Reset();
    coverAccessory.Reset();
    coverAccessoryTintable.Reset();
    coverAccessoryAnchor = 0;
    faceMaterial.reset();
}

// A part whose resources are not loaded is logged and left out while the others are still built.
// Only an absent loader, coverRoot or handsRoot stops the whole build, and it does so before the
// earlier parts are destroyed. The cover goes first because the accessory looks for its anchor in
// it.
void AvatarView::BuildCover(const AvatarParts& parts) {
    AvatarResourceLoader* loader = AvatarResourceLoader::Instance();
    if (!loader || !coverRoot || !handsRoot) {
        DEBUG_LOG_ERROR("Avatar view {0} has no loader or anchors; nothing is built", Owner().Name());
        return;
    }
    // A rebuild replaces what an earlier build attached.
    DestroyBuiltParts();
    Engine::World& world = GetWorld();

    auto coverSet = loader->GetResourceSet<Engine::TemplateAsset>(parts.coverId);
    if (coverSet && (*coverSet)[0]) {
        Engine::SceneObject* instance = world.Instantiate(*(*coverSet)[0]);
        Utils::AttachChild(instance->GetTransform(), coverRoot->GetTransform(), false);
        auto* tintable = instance->AddComponent<AvatarTintable>();
        tintable->Initialize(true);
        cover = tintable;
    } else {
        DEBUG_LOG_ERROR("Cover {0} is not loaded; the avatar is built without it", parts.coverId);
    }

    // Grows the list but never shrinks it, so slots beyond the given colours keep their earlier
    // value: two colours over four stored ones replace slots 0 and 1 and leave 2 and 3.
    if (coverTintColors.size() < parts.coverTintColors.size()) coverTintColors.resize(parts.coverTintColors.size(), Color32{0, 0, 0, 0});
    std::copy(parts.coverTintColors.begin(), parts.coverTintColors.end(), coverTintColors.begin());
    if (cover) cover->Tint(coverTintColors);

    auto handSet = loader->GetResourceSet<Engine::TemplateAsset>(parts.handsId);
    // Both hands or none: AttachHands needs two children and takes the first as the left, so entry
    // 0 is instantiated before entry 1.
    if (handSet && (*handSet)[0] && (*handSet)[1]) {
        Engine::SceneObject* group = world.CreateObject(std::string(HAND_PARENT_NAME));
        world.Instantiate(*(*handSet)[0], group);
        world.Instantiate(*(*handSet)[1], group);
        AttachHands(*group, true);
        auto* tintable = group->AddComponent<AvatarSharedTintable>();
        tintable->Initialize(false);
        hands = tintable;
        tintable->Tint(coverTintColors);
    } else {
        DEBUG_LOG_ERROR("Hands {0} are not loaded; the avatar is built without them", parts.handsId);
    }

    if (parts.coverAccessoryId > 0) {
        auto accessorySet = loader->GetResourceSet<Engine::TemplateAsset>(parts.coverAccessoryId);
        if (accessorySet && (*accessorySet)[0]) {
            Engine::SceneObject* instance = world.Instantiate(*(*accessorySet)[0]);
            AttachAccessory(*instance, Avatar::AccessoryAnchorOf(parts.coverAccessoryId));
            // No Tint follows, so the accessory keeps its authored colours.
            auto* tintable = instance->AddComponent<AvatarTintable>();
            tintable->Initialize(false);
            coverAccessoryTintable = tintable;
            coverAccessory = instance;
        } else {
            DEBUG_LOG_ERROR("Cover accessory {0} is not loaded; the avatar is built without it", parts.coverAccessoryId);
        }
    }

    // This is another copy after each build, so BuildFace has to run again after a rebuild. It
    // stays null when the cover was not built.
    if (cover) faceMaterial = cover->GetFaceMaterial();
}

void AvatarView::BuildFace(const AvatarParts& parts) { AvatarFace::BuildFace(parts, faceMaterial.get()); }

void AvatarView::BuildFlag(const AvatarParts& parts) {
    AvatarResourceLoader* loader = AvatarResourceLoader::Instance();
    flag = loader ? loader->GetResource<Engine::SpriteAsset>(parts.flagId) : nullptr;
}

void AvatarView::TintCover(const std::vector<Color32>& tintColors) {
    // Replaces the whole list, unlike BuildCover, which merges; a shorter list leaves the later
    // cover materials as they are.
    coverTintColors = tintColors;
    if (cover) cover->Tint(coverTintColors);
    if (hands) hands->Tint(coverTintColors);
}

void AvatarView::SetAdditionalTintShade(const Engine::Color& additionalShadeColor) {
    // Cover and hands only store the shade here and show it at their next Tint, so TintCover has
    // to follow for it to be seen.
    if (cover) cover->SetAdditionalShade(additionalShadeColor);
    if (hands) hands->SetAdditionalShade(additionalShadeColor);
    if (coverAccessoryTintable) {
        coverAccessoryTintable->SetAdditionalShade(additionalShadeColor);
        // White times the shade: the accessory's first material takes the shade itself.
        coverAccessoryTintable->Tint({Color32{255, 255, 255, 255}});
    }
}

// --- attaching ------------------------------------------------------------------------------------

void AvatarView::AttachHands(Engine::SceneObject& group, bool deactivateWhileMatching) {
    Utils::AttachChild(group.GetTransform(), handsRoot->GetTransform(), false);
    // With fewer than two children the group stays attached under handsRoot, but nothing is
    // matched and the earlier hand animators remain set.
    if (group.ChildCount() < 2) {
        DEBUG_LOG_ERROR("Hands {0} need a left and a right hand", group.Name());
        return;
    }
    Engine::SceneObject* left = group.GetChild(0);
    Engine::SceneObject* right = group.GetChild(1);
    Utils::AttachChild(left->GetTransform(), group.GetTransform(), false);
    Utils::AttachChild(right->GetTransform(), group.GetTransform(), false);
    if (deactivateWhileMatching) group.SetActive(false);
    if (leftHandAnchor) Utils::MatchTransformValues(left->GetTransform(), leftHandAnchor->GetTransform(), true);
    if (rightHandAnchor) Utils::MatchTransformValues(right->GetTransform(), rightHandAnchor->GetTransform(), true);
    if (deactivateWhileMatching) group.SetActive(true);
    // The animation must be pointed at the new hands' Animators; otherwise it would go on with
    // those of the replaced hands.
    if (commonAnimation)
        commonAnimation->SetHandAnimators(left->GetComponentInChildren<Engine::Animator>(true),
                                          right->GetComponentInChildren<Engine::Animator>(true));
}

// Searches below coverRoot by name, so the old cover must be detached first or its anchor could be
// found instead. Anchor 4 on a packaged cover, which has 1 to 3, ends on coverRoot.
Engine::SceneObject* AvatarView::FindAccessoryAnchor(int accessoryAnchor) const {
    const std::string name = AccessoryAnchorName(accessoryAnchor);
    if (Engine::Transform* anchor = Utils::FindChild(coverRoot->GetTransform(), name)) return &anchor->Owner();
    // Kept on the avatar, so it still goes where the avatar goes.
    DEBUG_LOG_WARNING("The cover of {0} has no {1}; the accessory sits on the cover root", Owner().Name(), name);
    return coverRoot.Get();
}

void AvatarView::AttachAccessory(Engine::SceneObject& accessory, int accessoryAnchor) {
    Utils::AttachChild(accessory.GetTransform(), FindAccessoryAnchor(accessoryAnchor)->GetTransform(), false);
    // Remembered so that a later change of cover can hang the accessory on the same anchor number.
    coverAccessoryAnchor = accessoryAnchor;
    for (Engine::Renderer* renderer : accessory.GetComponentsInChildren<Engine::Renderer>(true))
        renderer->Owner().SetLayer(Layers::AvatarSnapshot);
}

// --- swapping --------------------------------------------------------------------------------------------

Engine::SceneObject* AvatarView::SwapCover(Engine::SceneObject* newCover) {
    // Null is returned both when nothing changes and when no cover was worn before, so a caller
    // can't tell the two apart by the result.
    if (!newCover || newCover == Cover()) return nullptr;
    Engine::SceneObject* old = Cover();
    Detach(old);
    Utils::AttachChild(newCover->GetTransform(), coverRoot->GetTransform(), false);
    // The accessory is still off the new cover here, so the renderer search in Initialize can't
    // meet the accessory's renderer.
    AvatarTintable* tintable = TintableOf<AvatarTintable>(*newCover, true);
    tintable->Tint(coverTintColors);
    cover = tintable;
    // The accessory left with the old cover; it moves to the anchor of the same name in the new one.
    if (Engine::SceneObject* accessory = coverAccessory.Get()) AttachAccessory(*accessory, coverAccessoryAnchor);
    faceMaterial = tintable->GetFaceMaterial();
    return old;
}

Engine::SceneObject* AvatarView::SwapHands(Engine::SceneObject* newHands) {
    if (!newHands || newHands == Hands()) return nullptr;
    Engine::SceneObject* old = Hands();
    Detach(old);
    AttachHands(*newHands, true);
    AvatarTintable* tintable = TintableOf<AvatarSharedTintable>(*newHands, false);
    tintable->Tint(coverTintColors);
    hands = tintable;
    return old;
}

// Null takes the accessory off. A new one is not tinted here and goes to the anchor the caller
// names.
Engine::SceneObject* AvatarView::SwapCoverAccessory(Engine::SceneObject* newCoverAccessory, int accessoryAnchor) {
    if (newCoverAccessory == coverAccessory.Get()) return nullptr;
    Engine::SceneObject* old = coverAccessory.Get();
    Detach(old);
    if (newCoverAccessory) {
        coverAccessoryTintable = TintableOf<AvatarTintable>(*newCoverAccessory, false);
        AttachAccessory(*newCoverAccessory, accessoryAnchor);
    } else {
        coverAccessoryTintable.Reset();
        coverAccessoryAnchor = 0;
    }
    coverAccessory = newCoverAccessory;
    return old;
}

// Null means different things per part: a null cover or hands keeps the worn one, but a null
// accessory removes it. The cover is handled first so that the accessory finds its anchor in the
// new one.
AvatarView::Swapped AvatarView::SwapBulk(Engine::SceneObject* newCover, Engine::SceneObject* newHands,
                                         Engine::SceneObject* newCoverAccessory, int newCoverAccessoryAnchor) {
    Swapped swapped;
    bool coverChanged = false;
    if (newCover && newCover != Cover()) {
        swapped.oldCover = Cover();
        Detach(swapped.oldCover);
        Utils::AttachChild(newCover->GetTransform(), coverRoot->GetTransform(), false);
        AvatarTintable* tintable = TintableOf<AvatarTintable>(*newCover, true);
        cover = tintable;
        faceMaterial = tintable->GetFaceMaterial();
        coverChanged = true;
    }
    if (newHands && newHands != Hands()) {
        swapped.oldHands = Hands();
        Detach(swapped.oldHands);
        AttachHands(*newHands, false);
        AvatarTintable* tintable = TintableOf<AvatarSharedTintable>(*newHands, false);
        tintable->Tint(coverTintColors);
        hands = tintable;
    }
    // A changed accessory is attached by the swap itself; an unchanged one left with the old cover
    // and has to be hung on the new.
    if (newCoverAccessory != coverAccessory.Get()) {
        swapped.oldCoverAccessory = SwapCoverAccessory(newCoverAccessory, newCoverAccessoryAnchor);
    } else if (coverChanged && coverAccessory) {
        AttachAccessory(*coverAccessory, coverAccessoryAnchor);
    }
    return swapped;
}

// --- materials and layers -------------------------------------------------------------------------------

std::vector<std::shared_ptr<Engine::Material>> AvatarView::GetGlowableMaterials() const {
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (const Engine::Ref<AvatarTintable>& tintable : {cover, hands, coverAccessoryTintable}) {
        if (!tintable) continue;
        // Moves out of a list returned by value, so the component's own list keeps its materials.
        for (auto& material : tintable->GetTintableMaterials()) materials.push_back(std::move(material));
    }
    return materials;
}

// Reaches only parts attached at the time, inactive ones included; a later AttachAccessory puts
// the accessory back on the snapshot layer.
void AvatarView::ChangeLayer(int layer) {
    for (Engine::Renderer* renderer : Owner().GetComponentsInChildren<Engine::Renderer>(true)) renderer->Owner().SetLayer(layer);
}

} // namespace ZUNT::VR::Morv
