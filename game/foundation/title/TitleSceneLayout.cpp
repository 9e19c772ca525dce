/*
 * Assembles the whole title scene in code. Build creates the transition table, sound bank, input
 * objects and managers, then hangs the splash, logo and three windows under one root and hands
 * each to TitleUIManager, adding the scene component last. The three windows share one recipe:
 * Window makes an inactive object with its tweens, the builder fills it, and FinishWindow adds
 * sounds and the group component before activating it. 3D buttons are placed in metres on the
 * window, while canvas elements are placed in canvas units, 1000 to the metre.
 */
#include "game/foundation/title/TitleSceneLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/core/sound/SoundBankManager.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#include "framework/interaction/ui/UICanvasButton.h"
#include "framework/interaction/ui/UICanvasPhysicalRaycaster.h"
#include "framework/interaction/ui/UIManager.h"
#include "framework/interaction/ui/VRInputModule.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/foundation/localization/LocalizationUISprite.h"
#include "game/foundation/localization/LocalizationUISpriteRenderer.h"
#include "game/foundation/localization/LocalizationUIText.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "game/foundation/title/TitleManager.h"
#include "game/foundation/title/TitleScene.h"
#include "game/foundation/title/TitleUIManager.h"
#include "game/foundation/ui/NoticePagingButtonItem.h"
#include "game/foundation/ui/NoticeWindow.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sound/SoundBankComponent.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::TitleSceneLayout {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;

/// Canvas units per metre of the windows' world-space canvases.
constexpr float CANVAS_UNITS_PER_METRE = 1000.0f;
/// The sound bank of the title's interface sounds.
constexpr const char* UI_BANK = "Common";

/// One sound event of a container: its name and the middleware event it posts.
struct Sound {
    // Serves both as the child object's name and as the SoundEvent's eventName, so the two can't
    // drift apart.
    const char* eventName;
    const char* middlewareEvent;
};

/// The window's sounds: it appears, and the cancel button closes it.
const std::vector<Sound> WINDOW_SOUNDS = {{"PlayOnShow", "PLAY_MV_SE_WINDOWAPPEAR"}, {"PlayOnCancel", "PLAY_MV_SE_CANCEL"}};
const std::vector<Sound> BUTTON_SOUNDS = {{"PlayOnSelect", "PLAY_MV_SE_SELECTS"}, {"PlayOnSubmit", "PLAY_MV_SE_BUTTON"}};

/// The font every label is authored with.
std::shared_ptr<Engine::FontAsset> AuthoredFont(World& world) {
    // The path is the font root, the "ja/" folder and the default font name, whatever language is
    // in use.
    return world.resources.Load<Engine::FontAsset>(std::string(LocalizationUI::RESOURCE_PATH_ZUNT_FONTS) + "ja/" +
                                                    std::string(LocalizationUI::DEFAULT_FONT_NAME));
}

// Makes a "Sounds" child with one object per entry, each carrying the sound object, the middleware
// event and the named SoundEvent. The container component goes onto the root last, when its event
// children already exist.
SoundEventContainer* Sounds(World& world, SceneObject* parent, const std::vector<Sound>& sounds) {
    SceneObject* root = world.CreateObject("Sounds", parent);
    for (const Sound& sound : sounds) {
        SceneObject* event = world.CreateObject(sound.eventName, root);
        event->AddComponent<Platform::SoundObject>();
        event->AddComponent<Platform::SoundEventComponent>(std::string_view(sound.middlewareEvent));
        event->AddComponent<SoundEvent>()->eventName = sound.eventName;
    }
    return root->AddComponent<SoundEventContainer>();
}

/// A canvas element with its rectangle.
Engine::UI::RectTransform& Element(World& world, SceneObject* parent, const char* name, const Vector2& size,
                                   const Vector2& position = Vector2(0.0f), SceneObject** made = nullptr) {
    // Returns the rectangle; callers that need to add components to the object itself receive it
    // through the optional made pointer.
    SceneObject* object = world.CreateObject(name, parent);
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Require(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    if (made) *made = object;
    return rect;
}

/// A label in the authored font; with a text id it is localised from the interface strings.
Engine::UI::Text* Label(World& world, SceneObject* parent, const char* name, const Vector2& size, const Vector2& position,
                        int textId, int fontSize) {
    SceneObject* object = nullptr;
    Element(world, parent, name, size, position, &object);
    auto* text = object->AddComponent<Engine::UI::Text>();
    text->font = AuthoredFont(world);
    text->fontSize = fontSize;
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    // An id of 0 means no localisation component. The notice's title, body and page numbers use
    // this, so their text has to be set by other code.
    if (textId != 0) object->AddComponent<LocalizationUIText>()->id = textId;
    return text;
}

/// A world-space canvas of the given size in metres, facing the camera anchor.
SceneObject* WindowCanvas(World& world, SceneObject* parent, const Vector2& metres) {
    SceneObject* object = world.CreateObject("Canvas", parent);
    auto* canvas = object->AddComponent<Engine::UI::Canvas>();
    // Size is multiplied and scale divided by the same factor, so the canvas keeps its size in
    // metres: 1.4 by 1.0 metres becomes 1400 by 1000 units at scale 0.001. One unit is therefore
    // one millimetre for everything laid out inside.
    canvas->GetRectTransform().SetSizeDelta(metres * CANVAS_UNITS_PER_METRE);
    object->GetTransform().SetLocalScale(Vector3(1.0f / CANVAS_UNITS_PER_METRE));
    return object;
}

/// A window object, inactive while its parts go in; the caller adds its group and activates it.
/// The window pops in and out by scale over WINDOW_TWEEN_SECS.
SceneObject* Window(World& world, SceneObject* parent, const char* name, const Vector3& localPosition) {
    SceneObject* object = world.CreateObject(name, parent);
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(localPosition);
    // Show and Hide share this one tweener and differ only in their flag, so a change to its range
    // or duration affects both. It runs between 80% and full size.
    auto* pop = object->AddComponent<ScaleTweener>();
    pop->SetFromToValues(Vector3(0.8f), Vector3(1.0f));
    pop->SetDurationSecs(WINDOW_TWEEN_SECS);
    auto* tweens = object->AddComponent<UITweenerContainer>();
    tweens->tweeners.emplace_back("Show", pop, false);
    tweens->tweeners.emplace_back("Hide", pop, true);
    return object;
}

// Last step of every window. The group gets its sound container before the window is activated, so
// code that runs on activation finds it set; call this after the window's contents are in place.
template <class Group>
Group* FinishWindow(World& world, SceneObject* window) {
    SoundEventContainer* sounds = Sounds(world, window, WINDOW_SOUNDS);
    auto* group = window->AddComponent<Group>();
    group->soundEventContainer = sounds;
    window->SetActive(true);
    return group;
}

/// A 3D button of the window with its label on a small canvas; onClick is its action.
UI3DButton* Button(World& world, SceneObject* window, const char* name, const Vector3& position, int textId,
                   std::function<void()> onClick) {
    SceneObject* object = world.CreateObject(name, window);
    // Inactive until the colliders, label, sounds and click action are all connected, so the
    // button does not become active half built.
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(position);
    // Two boxes share the button's face and differ in depth: 0.02 metres for pointing and 0.1 for
    // hovering. With centred boxes the hover volume reaches 0.05 metres in front of the button,
    // the pointing one 0.01.
    UI3DSelectableCollider* point = UI3DSelectableCollider::CreateChild(
        *object, UI3DSelectable::POINT_COLLIDER_NAME, Layers::UI3DPointableObject, Vector3(BUTTON_SIZE.x, BUTTON_SIZE.y, 0.02f));
    UI3DSelectableCollider* hover = UI3DSelectableCollider::CreateChild(
        *object, UI3DSelectable::HOVER_COLLIDER_NAME, Layers::UI3DHoverableObject, Vector3(BUTTON_SIZE.x, BUTTON_SIZE.y, 0.1f));
    SceneObject* canvas = WindowCanvas(world, object, BUTTON_SIZE);
    // The label fills the button: 0.5 by 0.2 metres gives 500 by 200 canvas units.
    Label(world, canvas, "Label", BUTTON_SIZE * CANVAS_UNITS_PER_METRE, Vector2(0.0f), textId, 48);
    SoundEventContainer* sounds = Sounds(world, object, BUTTON_SOUNDS);
    auto* button = object->AddComponent<UI3DButton>();
    button->allowPointing = true;
    button->allowHovering = true;
    button->soundEventContainer = sounds;
    // The colliders were made before the button component, so their target can only be set here.
    // Both lead to the same button.
    point->SetTargetSelectable(button);
    hover->SetTargetSelectable(button);
    button->OnClick.AddListener(std::move(onClick));
    object->SetActive(true);
    return button;
}

std::shared_ptr<Engine::SpriteAsset> Sprite(World& world, const char* path) {
    return world.resources.Load<Engine::SpriteAsset>(path);
}

// The renderer starts without a sprite; the picture comes from the localised path, whose {0}
// stands for the language folder.
TitleLogoSplash* BuildSplash(World& world, SceneObject* root) {
    SceneObject* object = world.CreateObject("LogoSplash", root);
    SceneObject* picture = world.CreateObject("Picture", object);
    picture->AddComponent<Engine::SpriteRenderer>();
    picture->AddComponent<LocalizationUISpriteRenderer>()->SetPath(SPLASH_IMAGE);
    return object->AddComponent<TitleLogoSplash>();
}

TitleLogo* BuildLogo(World& world, SceneObject* root) {
    SceneObject* object = world.CreateObject("Logo", root);
    // Relative to the windows' root, which stands at height 1.0 and distance 2.0, so the logo is
    // at height 1.55 and 2.1 metres ahead, slightly behind the windows.
    object->GetTransform().SetLocalPosition(Vector3(0.0f, 0.55f, 0.1f));
    // Both language versions are loaded and created here, and TitleLogo receives references to the
    // two objects. Neither is hidden by this builder.
    SceneObject* english = world.CreateObject("EnglishTitleLogo", object);
    english->AddComponent<Engine::SpriteRenderer>()->sprite = Sprite(world, ENGLISH_LOGO_SPRITE);
    SceneObject* japanese = world.CreateObject("JapaneseTitleLogo", object);
    japanese->AddComponent<Engine::SpriteRenderer>()->sprite = Sprite(world, JAPANESE_LOGO_SPRITE);
    auto* logo = object->AddComponent<TitleLogo>();
    logo->englishTitleLogo = english;
    logo->japaneseTitleLogo = japanese;
    return logo;
}

TitleControllerStandby* BuildControllerStandby(World& world, SceneObject* root) {
    SceneObject* window = Window(world, root, "ControllerStandby", Vector3(0.0f));
    // The canvas is 1200 by 800 units. With centred pivots the picture covers heights -30 to 270
    // and the message -300 to -100, which leaves 70 units between them.
    SceneObject* canvas = WindowCanvas(world, window, Vector2(1.2f, 0.8f));
    SceneObject* picture = nullptr;
    Element(world, canvas, "Picture", Vector2(400.0f, 300.0f), Vector2(0.0f, 120.0f), &picture);
    picture->AddComponent<Engine::UI::Image>();
    picture->AddComponent<LocalizationUISprite>()->SetPath(CONTROLLER_STANDBY_IMAGE);
    Label(world, canvas, "Message", Vector2(1100.0f, 200.0f), Vector2(0.0f, -200.0f), CONTROLLER_STANDBY_TEXT_ID, 56);
    return FinishWindow<TitleControllerStandby>(world, window);
}

TitleAgreement* BuildAgreement(World& world, SceneObject* root) {
    SceneObject* window = Window(world, root, "Agreement", Vector3(0.0f));
    SceneObject* canvas = WindowCanvas(world, window, Vector2(1.4f, 1.0f));
    Label(world, canvas, "Message", Vector2(1300.0f, 300.0f), Vector2(0.0f, 250.0f), AGREEMENT_MESSAGE_TEXT_ID, 48);
    // The buttons act on the window that is being built: reached through a reference set once it exists.
    auto agreement = std::make_shared<Engine::Ref<TitleAgreement>>();
    // Turns a TitleAgreement method into a click action. Each action holds the same shared
    // reference, so the single assignment after FinishWindow connects all four buttons, and the
    // shared pointer keeps the reference alive after this function returns. The null check makes a
    // click do nothing while there is no window to act on.
    auto act = [agreement](void (TitleAgreement::*action)()) {
        return [agreement, action] {
            if (TitleAgreement* a = agreement->Get()) (a->*action)();
        };
    };
    // Button positions are metres from the window's centre, not canvas units. The columns at -0.3
    // and 0.3 with a width of 0.5 leave a gap of 0.1, and the upper row reaches height 0.05, below
    // the message's lower edge at 0.1.
    Button(world, window, "TermsOfServiceButton", TERMS_OF_SERVICE_BUTTON, SystemStringsUtils::COMMON_TERMS_OF_SERVICE_TITLE,
           act(&TitleAgreement::OnSubmitTermsOfService));
    Button(world, window, "PrivacyPolicyButton", PRIVACY_POLICY_BUTTON, SystemStringsUtils::COMMON_PRIVACY_POLICY_TITLE,
           act(&TitleAgreement::OnSubmitPrivacyPolicy));
    UI3DButton* accept = Button(world, window, "AcceptButton", ACCEPT_BUTTON, ACCEPT_TEXT_ID, act(&TitleAgreement::OnAccept));
    Button(world, window, "RejectButton", REJECT_BUTTON, REJECT_TEXT_ID, act(&TitleAgreement::OnReject));
    // The group can't be created earlier, because FinishWindow also activates the window and the
    // buttons must already be in it. That is why the click actions go through the shared
    // reference.
    auto* group = FinishWindow<TitleAgreement>(world, window);
    // Accept is the group's default selection; it is assigned after activation, so it must not be
    // relied on while the window is being activated.
    group->defaultSelectedObject = accept->GetSceneObject();
    *agreement = group;
    return group;
}

/// The notice over the agreement window: a title, the body in a scroll view
/// with its scroll bar, two page buttons and the hint that cancel goes back.
TitleNotice* BuildNotice(World& world, SceneObject* root) {
    // The local depth of -0.15 puts the notice 1.85 metres ahead of the anchor, in front of the
    // agreement window at 2.0, over which it opens.
    SceneObject* window = Window(world, root, "Notice", Vector3(0.0f, 0.0f, -0.15f));
    const Vector2 size(1.4f, 1.1f);
    SceneObject* canvasObject = WindowCanvas(world, window, size);
    canvasObject->AddComponent<UICanvasPhysicalRaycaster>();
    // NoticeWindow sits on the canvas object, while the TitleNotice group goes onto the window
    // above it. The parts made below are stored in its fields one by one.
    auto* notice = canvasObject->AddComponent<NoticeWindow>();

    notice->titleText = Label(world, canvasObject, "Title", Vector2(1300.0f, 120.0f), Vector2(0.0f, 460.0f), 0, 64);

    SceneObject* viewObject = nullptr;
    Element(world, canvasObject, "ScrollView", Vector2(1300.0f, 700.0f), Vector2(0.0f, 20.0f), &viewObject);
    auto* scroll = viewObject->AddComponent<Engine::UI::ScrollRect>();
    SceneObject* contentObject = nullptr;
    Engine::UI::RectTransform& content = Element(world, viewObject, "Content", Vector2(1300.0f, 1400.0f), Vector2(0.0f), &contentObject);
    // Anchors and pivot at the top centre make the content hang from the upper edge of the view.
    // At 1400 units high in a view of 700, it has 700 units to scroll. The anchor points coincide,
    // so the size stays fixed instead of stretching with the view.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    scroll->SetContent(&content);
    notice->bodyText = Label(world, contentObject, "Body", Vector2(1250.0f, 1400.0f), Vector2(0.0f), 0, 40);
    // Replaces the centring that Label sets, so a body shorter than the content starts at its top
    // rather than halfway down.
    notice->bodyText->alignment = Engine::UI::TextAnchor::UpperLeft;
    notice->scrollRect = scroll;

    SceneObject* bar = nullptr;
    // A child of the view, not of the content, so it stays put while the text scrolls. It covers
    // 630 to 650 across, just inside the view's edge at 650 and clear of the body, which ends at
    // 625.
    Element(world, viewObject, "ScrollBar", Vector2(20.0f, 700.0f), Vector2(640.0f, 0.0f), &bar);
    bar->AddComponent<Engine::UI::Image>();
    notice->scrollCanvasGroup = bar->AddComponent<Engine::UI::CanvasGroup>();
    auto* fade = bar->AddComponent<UICanvasGroupAlphaTweener>();
    // The tween fades the bar through its canvas group, from opaque to invisible in half a second.
    // NoticeWindow holds both the group and the tweener.
    fade->SetTarget(notice->scrollCanvasGroup.Get());
    fade->SetFromToValues(1.0f, 0.0f);
    fade->SetDurationSecs(0.5f);
    notice->alphaTweener = fade;

    for (int page = 0; page < 2; ++page) {
        SceneObject* buttonObject = nullptr;
        const std::string name = "Page" + std::to_string(page + 1);
        // Names count from 1 while page counts from 0: Page1 is centred at -60 and Page2 at 60.
        // With a width of 100 they stand 20 units apart.
        Element(world, canvasObject, name.c_str(), Vector2(100.0f, 80.0f), Vector2(-60.0f + 120.0f * page, -400.0f), &buttonObject);
        auto* background = buttonObject->AddComponent<Engine::UI::Image>();
        buttonObject->AddComponent<UICanvasButton>();
        auto* item = buttonObject->AddComponent<NoticePagingButtonItem>();
        item->noticeWindow = notice;
        item->backgroundImage = background;
        item->pagingIndexText = Label(world, buttonObject, "Number", Vector2(100.0f, 80.0f), Vector2(0.0f), 0, 40);
        // Entries are added in page order, so the list index equals the zero-based page. A further
        // page needs a higher loop bound and new positions to stay centred.
        notice->pagingButtonList.emplace_back(item);
    }
    // Spans 50 to 650 across and -530 to -470 in height, below the page buttons, whose lower edge
    // is at -440.
    Label(world, canvasObject, "BackHint", Vector2(600.0f, 60.0f), Vector2(350.0f, -500.0f), NOTICE_BACK_HINT_TEXT_ID, 32);

    auto* group = FinishWindow<TitleNotice>(world, window);
    group->noticeWindow = notice;
    return group;
}

} // namespace

void Build(World& world) {
    // The table holds each destination the title uses: the lobby, the fishing tutorial and the
    // title itself, which TitleReloadState needs to start over.
    GameSceneParts::AddFaderAndTransitioner(world, {
        GameSceneParts::TransitionToLobby(world, true),
        GameSceneParts::TransitionTo(std::string(TitleScene::FISHING_SCENE_NAME), true),
        GameSceneParts::TransitionTo(std::string(TitleScene::SCENE_NAME), false),
    });

    SceneObject* banks = world.CreateObject("SoundBankManager");
    // The bank object is put under the manager's object before the SoundBankManager component is
    // added, so the manager finds its child in place.
    world.CreateObject(UI_BANK, banks)->AddComponent<Platform::SoundBankComponent>(std::string(UI_BANK));
    banks->AddComponent<SoundBankManager>();

    SceneObject* ui = world.CreateObject("UIManager");
    ui->AddComponent<UIManager>();
    SceneObject* events = world.CreateObject("EventSystem", ui);
    // The event system and the VR input module share one object below the UIManager.
    events->AddComponent<Engine::UI::EventSystem>();
    events->AddComponent<VRInputModule>();

    world.CreateObject("TitleManager")->AddComponent<TitleManager>();

    // Every window under one root, the title's localisation root, ahead of the camera.
    SceneObject* windows = world.CreateObject("TitleUIManager");
    // Moving this root moves the splash, the logo and all windows together, since their positions
    // are relative to it.
    windows->GetTransform().SetPosition(Vector3(0.0f, WINDOW_HEIGHT, WINDOW_DISTANCE));
    auto* titleUI = windows->AddComponent<TitleUIManager>();
    // TitleUIManager reaches the windows only through these five references; a window left out
    // here makes its show and hide calls do nothing.
    titleUI->logoSplash = BuildSplash(world, windows);
    titleUI->logo = BuildLogo(world, windows);
    titleUI->controllerStandby = BuildControllerStandby(world, windows);
    titleUI->titleAgreement = BuildAgreement(world, windows);
    titleUI->titleNotice = BuildNotice(world, windows);

    // Comes last, once the managers and windows that the scene's callbacks look up exist.
    auto* scene = world.CreateObject("TitleScene")->AddComponent<TitleScene>();
    scene->nextSceneName = "Lobby";
    scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(world, Vector3(0.0f), 0.0f);
}

} // namespace ZUNT::VR::Morv::TitleSceneLayout
