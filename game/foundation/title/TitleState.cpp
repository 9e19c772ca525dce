/*
 * Binds a title state to its machine and to the title manager present at construction.
 */
#include "game/foundation/title/TitleState.h"

#include "game/foundation/title/TitleScene.h"

namespace ZUNT::VR::Morv {

TitleState::TitleState(TitleStateMachine& machine) : State(machine), titleManager(TitleManager::Instance()) {}

} // namespace ZUNT::VR::Morv
