#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

/// The aquarium counter's window: a door button each for the river and the
/// sea aquarium, each asking first, and the turntable's two arrows.
class LobbyAquariumLocationSelectUI : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    Callback onSelectRiver;
    Callback onSelectSea;
    Callback onSubmitCounterButtonLeft;
    Callback onSubmitCounterButtonRight;

    /// What the left and right arrows do.
    void SetCounterButton(Callback left, Callback right);
    void OnSubmitCounterButtonLeft();
    void OnSubmitCounterButtonRight();

    /// The door buttons: the question for that water, the turntable held meanwhile.
    void ShowRiverConfirm();
    void ShowSeaConfirm();
    /// Yes: the question goes, then the water is chosen.
    void SelectRiver();
    void SelectSea();
    /// No (and the way out of a yes): the question goes and the turntable turns again.
    void HideConfirmWindow();

    /// Builds the window under root, hidden.
    static LobbyAquariumLocationSelectUI* Build(Engine::World& world, Engine::SceneObject& root);

    /// The texts of the two questions.
    static constexpr int RIVER_CONFIRM_TEXT_ID = 200000;
    static constexpr int SEA_CONFIRM_TEXT_ID = 200001;

private:
    void Ask(int textId, void (LobbyAquariumLocationSelectUI::*onYes)());
};

} // namespace ZUNT::VR::Morv
