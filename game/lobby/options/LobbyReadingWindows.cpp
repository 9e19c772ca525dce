/*
 * Builds the notice, the contact window, the hint and the help, and stores each in the UI manager.
 * The first three share a pattern: window and canvas, content, a button whose handler goes through
 * Later, then the group component that becomes its target. The help is put together differently,
 * as a bare canvas with two panels whose back buttons hold references to components that already
 * exist. Texts that change are left empty here, and the windows' components receive references to
 * the labels they must fill.
 */
#include "game/lobby/options/LobbyReadingWindows.h"

#include <functional>
#include <memory>
#include <string>

#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UICanvasButton.h"
#include "framework/interaction/ui/UICanvasPhysicalRaycaster.h"
#include "game/foundation/ui/NoticePagingButtonItem.h"
#include "game/foundation/ui/NoticeWindow.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/options/LobbyContact.h"
#include "game/lobby/options/LobbyNotice.h"
#include "game/lobby/options/LobbyUIHelp.h"
#include "game/lobby/options/LobbyUIHelpContentWindow.h"
#include "game/lobby/options/LobbyUIHelpItemButton.h"
#include "game/lobby/options/LobbyUIHelpItemGrid.h"
#include "game/lobby/options/LobbyUIHelpItemWindow.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::LobbyReadingWindows {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
namespace Parts = LobbyWindowParts;

template <class W>
using Later = Parts::Later<W>;

/// The notice: a title, the body in a scroll view with its bar, two page buttons, the way back.
LobbyNotice* BuildNotice(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "Notice", Vector3(0.0f, 0.0f, -0.1f));
    SceneObject* canvasObject = Parts::WindowCanvas(world, window, Vector2(1.4f, 1.1f));
    // The page buttons below are canvas buttons, and this raycaster is what lets the pointer reach
    // them. The contact window and the hint have no canvas buttons and go without it.
    canvasObject->AddComponent<UICanvasPhysicalRaycaster>();
    auto* notice = canvasObject->AddComponent<NoticeWindow>();
    notice->titleText = Parts::Label(world, canvasObject, "Title", Vector2(1300.0f, 120.0f), Vector2(0.0f, 460.0f), 0, 64);

    SceneObject* viewObject = nullptr;
    Parts::Element(world, canvasObject, "ScrollView", Vector2(1300.0f, 700.0f), Vector2(0.0f, 20.0f), &viewObject);
    auto* scroll = viewObject->AddComponent<Engine::UI::ScrollRect>();
    SceneObject* contentObject = nullptr;
    Engine::UI::RectTransform& content =
        Parts::Element(world, viewObject, "Content", Vector2(1300.0f, 1400.0f), Vector2(0.0f), &contentObject);
    // Anchors and pivot at the top centre hang the content from the top edge of the view. The text
    // therefore starts at its first line, and 1400 units of content in a view 700 high leave 700
    // to scroll.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    scroll->SetContent(&content);
    notice->bodyText = Parts::Label(world, contentObject, "Body", Vector2(1250.0f, 1400.0f), Vector2(0.0f), 0, 40);
    notice->bodyText->alignment = Engine::UI::TextAnchor::UpperLeft;
    notice->scrollRect = scroll;

    SceneObject* bar = nullptr;
    Parts::Element(world, viewObject, "ScrollBar", Vector2(20.0f, 700.0f), Vector2(640.0f, 0.0f), &bar);
    bar->AddComponent<Engine::UI::Image>();
    // The bar is a picture that fades through its canvas group, so the group has to be added
    // before the tweener can target it. The fade from 1 to 0 over half a second is prepared here,
    // not started.
    notice->scrollCanvasGroup = bar->AddComponent<Engine::UI::CanvasGroup>();
    auto* fade = bar->AddComponent<UICanvasGroupAlphaTweener>();
    fade->SetTarget(notice->scrollCanvasGroup.Get());
    fade->SetFromToValues(1.0f, 0.0f);
    fade->SetDurationSecs(0.5f);
    notice->alphaTweener = fade;

    // The buttons stand at -60 and 60: page 0 gives -60 + 120 * 0, page 1 gives -60 + 120 * 1.
    // Names count from 1, so Page1 is entry 0 of pagingButtonList, and that list keeps the order
    // of the pages.
    for (int page = 0; page < 2; ++page) {
        SceneObject* buttonObject = nullptr;
        Parts::Element(world, canvasObject, "Page" + std::to_string(page + 1), Vector2(100.0f, 80.0f),
                       Vector2(-60.0f + 120.0f * static_cast<float>(page), -400.0f), &buttonObject);
        auto* background = buttonObject->AddComponent<Engine::UI::Image>();
        buttonObject->AddComponent<UICanvasButton>();
        auto* item = buttonObject->AddComponent<NoticePagingButtonItem>();
        // Button and notice know each other: the item keeps the notice it belongs to, and the
        // notice lists the item.
        item->noticeWindow = notice;
        item->backgroundImage = background;
        item->pagingIndexText = Parts::Label(world, buttonObject, "Number", Vector2(100.0f, 80.0f), Vector2(0.0f), 0, 40);
        notice->pagingButtonList.emplace_back(item);
    }
    Parts::Label(world, canvasObject, "BackHint", Vector2(600.0f, 60.0f), Vector2(350.0f, -500.0f), BACK_HINT_TEXT_ID, 32);

    Later<LobbyNotice> later;
    Parts::Button(world, window, "BackButton", Vector3(-0.5f, -0.47f, -0.02f), BACK_TEXT_ID, later(&LobbyNotice::OnCancelPressed));
    auto* group = Parts::FinishWindow<LobbyNotice>(world, window, {{"PlayCancel", "PLAY_MV_SE_CANCEL"}});
    group->noticeWindow = notice;
    *later.target = group;
    return group;
}

// Shows the player's number. The label is created empty and kept as idText, because the number is
// handed over only when the window is shown.
LobbyContact* BuildContact(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "Contact", Vector3(0.0f, 0.0f, -0.1f));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(0.9f, 0.5f));
    Engine::UI::Text* id = Parts::Label(world, canvas, "Id", Vector2(850.0f, 150.0f), Vector2(0.0f, 80.0f), 0, 64);
    Later<LobbyContact> later;
    Parts::Button(world, window, "BackButton", Vector3(0.0f, -0.15f, -0.02f), BACK_TEXT_ID, later(&LobbyContact::OnCancelPressed));
    auto* group = Parts::FinishWindow<LobbyContact>(world, window);
    group->idText = id;
    *later.target = group;
    return group;
}

/// The hint: the page's picture above its message, and OK.
LobbyAnnotationWindow* BuildAnnotationWindow(World& world, SceneObject& root) {
    // At -0.2 the hint is nearer than the notice, the contact window and the help, which are all
    // at -0.1, so it can stand over them.
    SceneObject* window = Parts::Window(world, &root, "AnnotationWindow", Vector3(0.0f, 0.0f, -0.2f));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(1.0f, 0.9f));
    SceneObject* picture = nullptr;
    Parts::Element(world, canvas, "Picture", Vector2(600.0f, 340.0f), Vector2(0.0f, 180.0f), &picture);
    auto* image = picture->AddComponent<Engine::UI::Image>();
    Engine::UI::Text* message = Parts::Label(world, canvas, "Message", Vector2(950.0f, 220.0f), Vector2(0.0f, -120.0f), 0, 40);
    Later<LobbyAnnotationWindow> later;
    UI3DButton* ok = Parts::Button(world, window, "OkButton", Vector3(0.0f, -0.35f, -0.02f), OK_TEXT_ID,
                                   later(&LobbyAnnotationWindow::SubmitOk));
    auto* group = Parts::FinishWindow<LobbyAnnotationWindow>(world, window, {{"Select", "PLAY_MV_SE_BUTTON"}});
    group->text = message;
    group->image = image;
    group->defaultSelectedObject = ok->GetSceneObject();
    *later.target = group;
    return group;
}

/// A canvas button of the help with its label.
UICanvasButton* HelpButton(World& world, SceneObject* parent, const std::string& name, const Vector2& size,
                           const Vector2& position, int textId, std::function<void()> onClick) {
    SceneObject* object = nullptr;
    Parts::Element(world, parent, name, size, position, &object);
    object->AddComponent<Engine::UI::Image>();
    auto* button = object->AddComponent<UICanvasButton>();
    Parts::Label(world, object, "Label", size, Vector2(0.0f), textId, 40);
    // The caller already has the window when it makes the handler, so a plain function is enough
    // and no Later is needed.
    button->onClick.AddListener(std::move(onClick));
    return button;
}

/// The help's title buttons, made by the grid from this template.
std::shared_ptr<Engine::TemplateAsset> HelpItemButtonTemplate() {
    auto made = std::make_shared<Engine::TemplateAsset>();
    // Runs later, when an object is made from the template. It captures nothing, so it does not
    // depend on the help or its grid still being there.
    made->builder = [](World& w) {
        SceneObject* object = w.CreateObject("HelpItemButton");
        // Kept inactive until the label, the button and its listener are in place, so that it is
        // not live while half built.
        object->SetActive(false);
        Engine::UI::RectTransform::Require(*object).SetSizeDelta(Vector2(900.0f, 100.0f));
        object->AddComponent<Engine::UI::Image>();
        // The name comes from the button's class, so both sides agree on what the title label is
        // called.
        Parts::Label(w, object, std::string(LobbyUIHelpItemButton::TITLE_LABEL_NAME), Vector2(880.0f, 90.0f), Vector2(0.0f), 0, 44);
        auto* button = object->AddComponent<LobbyUIHelpItemButton>();
        // The listener holds a Ref and tests it at each press, so a press after the button is gone
        // does nothing.
        Engine::Ref<LobbyUIHelpItemButton> ref(button);
        button->onClick.AddListener([ref] {
            if (LobbyUIHelpItemButton* b = ref.Get()) b->OnGridButtonPressed();
        });
        object->SetActive(true);
        return object;
    };
    return made;
}

/// The help: a canvas with the list of titles and the content window over it.
LobbyUIHelp* BuildHelp(World& world, SceneObject& root) {
    SceneObject* canvasObject = Parts::WindowCanvas(world, &root, Vector2(1.2f, 1.0f));
    canvasObject->SetName("Help");
    // Switched off while it is filled and on again at the end, so LobbyUIHelp becomes active with
    // its sounds and default window already set.
    canvasObject->SetActive(false);
    canvasObject->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.1f));
    canvasObject->AddComponent<UICanvasPhysicalRaycaster>();

    SceneObject* itemObject = nullptr;
    Parts::Element(world, canvasObject, std::string(LobbyUIHelp::ITEM_WINDOW_NAME), Vector2(1200.0f, 1000.0f), Vector2(0.0f),
                   &itemObject);
    auto* items = itemObject->AddComponent<LobbyUIHelpItemWindow>();
    SceneObject* itemScroll = nullptr;
    Parts::Element(world, itemObject, "ScrollContent", Vector2(1000.0f, 800.0f), Vector2(0.0f, 60.0f), &itemScroll);
    SceneObject* gridObject = nullptr;
    Engine::UI::RectTransform& gridRect =
        Parts::Element(world, itemScroll, "ItemGrid", Vector2(900.0f, 800.0f), Vector2(0.0f), &gridObject);
    gridRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    gridRect.SetPivot({0.5f, 1.0f});
    auto* grid = gridObject->AddComponent<LobbyUIHelpItemGrid>();
    grid->buttonTemplate = HelpItemButtonTemplate();
    // Buttons keep the template's 900 by 100, the full width of the grid; eight of them fill its
    // 800 units of height before spacing is counted.
    grid->sizeBasedOn = UICanvasGrid::SizeBasedOn::KeepTemplateDimensions;
    grid->centerHorizontal = true;
    items->itemGrid = grid;
    items->scrollContent = itemScroll;
    Engine::Ref<LobbyUIHelpItemWindow> itemRef(items);
    HelpButton(world, itemObject, "BackButton", Vector2(300.0f, 100.0f), Vector2(0.0f, -420.0f), BACK_TEXT_ID, [itemRef] {
        // Both tests are needed: the panel may be gone, or present but not interactable, and in
        // either case the press is dropped.
        if (LobbyUIHelpItemWindow* w = itemRef.Get(); w && w->Interactable()) w->OnCancelPressed();
    });

    SceneObject* contentObject = nullptr;
    Parts::Element(world, canvasObject, std::string(LobbyUIHelp::CONTENT_WINDOW_NAME), Vector2(1200.0f, 1000.0f), Vector2(0.0f),
                   &contentObject);
    // The panel is as large as the canvas, 1200 by 1000, and comes after the list among the
    // siblings, so this picture is drawn between the titles and the content.
    contentObject->AddComponent<Engine::UI::Image>();
    auto* content = contentObject->AddComponent<LobbyUIHelpContentWindow>();
    SceneObject* contentScroll = nullptr;
    Parts::Element(world, contentObject, "ScrollContent", Vector2(1100.0f, 800.0f), Vector2(0.0f, 60.0f), &contentScroll);
    // Title and text divide the panel's 800 units: the title spans 390 to 270 and the text 240 to
    // -360, which leaves 30 between them and stays within 400 to -400.
    content->titleText = Parts::Label(world, contentScroll, "Title", Vector2(1100.0f, 120.0f), Vector2(0.0f, 330.0f), 0, 56);
    content->contentText = Parts::Label(world, contentScroll, "Content", Vector2(1100.0f, 600.0f), Vector2(0.0f, -60.0f), 0, 40);
    content->contentText->alignment = Engine::UI::TextAnchor::UpperLeft;
    content->scrollContent = contentScroll;
    Engine::Ref<LobbyUIHelpContentWindow> contentRef(content);
    HelpButton(world, contentObject, "BackButton", Vector2(300.0f, 100.0f), Vector2(0.0f, -420.0f), BACK_TEXT_ID, [contentRef] {
        if (LobbyUIHelpContentWindow* w = contentRef.Get(); w && w->Interactable()) w->OnCancelPressed();
    });

    SoundEventContainer* sounds = Parts::Sounds(world, canvasObject, {{"PlayOnShow", "PLAY_MV_SE_WINDOWAPPEAR"},
                                                                        {"PlayOnCancel", "PLAY_MV_SE_CANCEL"}});
    auto* help = canvasObject->AddComponent<LobbyUIHelp>();
    help->soundEventContainer = sounds;
    help->allowPointing = true;
    help->allowHovering = true;
    help->defaultWindow = items;
    canvasObject->SetActive(true);
    return help;
}

} // namespace

// Each call adds four more objects under the root and replaces the UI manager's members, without
// removing what they pointed to before.
void Build(World& world, SceneObject& root, LobbyUIManager& ui) {
    ui.notice = BuildNotice(world, root);
    ui.contact = BuildContact(world, root);
    ui.annotationWindow = BuildAnnotationWindow(world, root);
    ui.help = BuildHelp(world, root);
}

} // namespace ZUNT::VR::Morv::LobbyReadingWindows
