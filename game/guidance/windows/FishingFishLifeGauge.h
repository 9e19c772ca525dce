#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

struct MasterFish;

/// The strength bar that floats over a hooked fish: the species' name and
/// level, the remaining strength as the bar's length, and never drawn smaller
/// than at its designed distance from the camera.
class FishingFishLifeGauge : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    /// The camera distance at which the gauge has its designed size.
    float originDistance = 1.0f;
    /// The bar, scaled along its local x axis.
    Engine::Ref<Engine::SceneObject> gaugeObject;
    /// The figures 0 to 9 of the ones and of the tens place.
    std::array<Engine::Ref<Engine::SceneObject>, 10> oneNumbers;
    std::array<Engine::Ref<Engine::SceneObject>, 10> tenNumbers;
    Engine::Ref<Engine::UI::Text> fishNameText;

    void Initialize() { Hide(); }
    void Show();
    void Hide();
    void SetPosition(const Engine::Vector3& position);
    void SetFillRate(float fillRate);
    /// The name (the unknown-fish text for a species new to the player) and the level's figures.
    void SetFishData(const MasterFish& masterFish, bool unknown);

protected:
    void Tick() override;
};

} // namespace ZUNT::VR::Morv
