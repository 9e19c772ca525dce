#pragma once

#include <functional>
#include <string>

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// How the lobby's screens ask the player a yes-or-no question over the
/// current window and take it away again (back to the window underneath).
/// The lobby's confirm window answers; until the scene has one, a question is
/// reported as an error and answered no, so nothing is done unasked.
namespace LobbyConfirmQuestion {

using Callback = std::function<void()>;

/// Who shows the question and who takes it away.
struct Asker {
    std::function<void(const std::string& text, Callback onYes, Callback onNo)> ask;
    std::function<void()> close;
};

/// The current world's asker; empty until one is given.
Asker& Of(Engine::World& world);

/// Stacks the question over the current window.
void Ask(const std::string& text, Callback onYes, Callback onNo);
/// Takes the question away, returning to the window underneath.
void Close();

} // namespace LobbyConfirmQuestion

} // namespace ZUNT::VR::Morv
