/*
 * Builds four small windows by one recipe: a window object, a canvas with a label, the buttons,
 * and last FinishWindow, which yields the typed group. The buttons need their handlers before that
 * group exists, so each handler goes through a Later whose target is filled in at the end. Build
 * stores the finished groups in the lobby UI manager.
 */
#include "game/lobby/windows/LobbySmallWindows.h"

#include <string>

#include "framework/interaction/ui/UI3DButton.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/windows/LobbyConfirmWindow.h"
#include "game/lobby/windows/LobbyEquipHintWindow.h"
#include "game/lobby/windows/LobbyLargeMessageWindow.h"
#include "game/lobby/windows/LobbyMessageWindow.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::LobbySmallWindows {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
namespace Parts = LobbyWindowParts;

/// The small windows stand a little ahead of the others, so they cover the window they stack on.
constexpr float FRONT = -0.3f;

/// A message of the given size in metres with OK under it.
template <class W>
W* BuildMessage(World& world, SceneObject& root, const std::string& name, const Vector2& metres) {
    // W must derive from LobbyMessageWindow, since the button calls that class's SelectOk and the
    // group is stored as its target.
    SceneObject* window = Parts::Window(world, &root, name, Vector3(0.0f, 0.0f, FRONT));
    SceneObject* canvas = Parts::WindowCanvas(world, window, metres);
    const Vector2 units = metres * Parts::CANVAS_UNITS_PER_METRE;
    // The label leaves a margin and room for the button: a canvas of 900 by 500 units gives a
    // label of 850 by 300. Text id 0 is passed because SetText writes the message later.
    Engine::UI::Text* message =
        Parts::Label(world, canvas, "Message", Vector2(units.x - 50.0f, units.y - 200.0f), Vector2(0.0f, 70.0f), 0, 40);
    Parts::Later<LobbyMessageWindow> later;
    // Placed 0.1 above the lower edge: a height of 0.5 gives y = -0.15, a height of 0.9 gives
    // -0.35.
    UI3DButton* ok = Parts::Button(world, window, "OkButton", Vector3(0.0f, -metres.y * 0.5f + 0.1f, -0.02f), OK_TEXT_ID,
                                   later(&LobbyMessageWindow::SelectOk));
    W* group = Parts::FinishWindow<W>(world, window);
    group->text = message;
    group->defaultSelectedObject = ok->GetSceneObject();
    *later.target = group;
    return group;
}

LobbyConfirmWindow* BuildConfirm(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "ConfirmWindow", Vector3(0.0f, 0.0f, FRONT));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(0.9f, 0.5f));
    Engine::UI::Text* question = Parts::Label(world, canvas, "Message", Vector2(850.0f, 300.0f), Vector2(0.0f, 70.0f), 0, 40);
    Parts::Later<LobbyConfirmWindow> later;
    UI3DButton* yes = Parts::Button(world, window, "YesButton", Vector3(-0.2f, -0.15f, -0.02f), YES_TEXT_ID,
                                    later(&LobbyConfirmWindow::SelectYes));
    Parts::Button(world, window, "NoButton", Vector3(0.2f, -0.15f, -0.02f), NO_TEXT_ID, later(&LobbyConfirmWindow::SelectNo));
    auto* group = Parts::FinishWindow<LobbyConfirmWindow>(world, window);
    group->text = question;
    // Yes is selected when the window opens; no is reached by its button or by cancel.
    group->defaultSelectedObject = yes->GetSceneObject();
    *later.target = group;
    return group;
}

LobbyEquipHintWindow* BuildEquipHint(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "EquipHintWindow", Vector3(0.0f, 0.0f, FRONT));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(0.9f, 0.5f));
    // This message is fixed, so the label gets its text id here and the group keeps no reference
    // to it.
    Parts::Label(world, canvas, "Message", Vector2(850.0f, 300.0f), Vector2(0.0f, 70.0f), EQUIP_TEXT_ID, 40);
    Parts::Later<LobbyEquipHintWindow> later;
    UI3DButton* ok = Parts::Button(world, window, "OkButton", Vector3(0.0f, -0.15f, -0.02f), OK_TEXT_ID,
                                   later(&LobbyEquipHintWindow::OnSubmitOk));
    auto* group = Parts::FinishWindow<LobbyEquipHintWindow>(world, window);
    group->defaultSelectedObject = ok->GetSceneObject();
    *later.target = group;
    return group;
}

} // namespace

// A second call would build another set under root and point ui at that one.
void Build(World& world, SceneObject& root, LobbyUIManager& ui) {
    ui.messageWindow = BuildMessage<LobbyMessageWindow>(world, root, "MessageWindow", Vector2(0.9f, 0.5f));
    ui.largeMessageWindow = BuildMessage<LobbyLargeMessageWindow>(world, root, "LargeMessageWindow", Vector2(1.2f, 0.9f));
    ui.confirmWindow = BuildConfirm(world, root);
    ui.equipHintWindow = BuildEquipHint(world, root);
}

} // namespace ZUNT::VR::Morv::LobbySmallWindows
