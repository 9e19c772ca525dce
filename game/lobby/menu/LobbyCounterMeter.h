#pragma once

#include <memory>
#include <vector>

#include "framework/core/tween/PositionTweener.h"
#include "framework/core/tween/RotationTweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

namespace ZUNT::VR::Morv {

/// The meter beside the turntable: one lamp per counter, a needle and a
/// board that rise to the counter in front. The lamps light when the needle
/// arrives.
class LobbyCounterMeter : public Engine::Component {
public:
    /// The lamp material's colour property.
    static constexpr const char* LAMP_COLOR_PROPERTY = "_Color";

    // --- scene data -------------------------------------------------------------
    std::vector<std::shared_ptr<Engine::Material>> meterMaterialLsit;
    /// Needle angle per counter index, in degrees.
    std::vector<float> rotationZList;
    /// Board height per counter index.
    std::vector<float> boardPositionYList;
    Engine::Color lightUpColor{1.0f, 0.85f, 0.3f, 1.0f};
    Engine::Color lightDownColor{0.2f, 0.2f, 0.2f, 1.0f};
    Engine::Ref<RotationTweener> needleRotationTweener;
    Engine::Ref<PositionTweener> boardPositionTweener;

    // --- state ------------------------------------------------------------------
    int fromIndex = 0;
    int toIndex = 0;
    int defaultIndex = 0;

    /// Lights the lamp of the lobby's default menu and darkens the others.
    void Initialize();
    /// Moves the needle and board from one counter to another at once.
    void SnapTo(int from, int to);
    /// Moves them over their tween; the lamps change when the needle arrives.
    void Switch(int from, int to);

    /// The needle's pose and the board's position for a counter index.
    Engine::Vector3 NeedleEuler(int index) const;
    Engine::Vector3 BoardPosition(int index) const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void SetUpTweens(int from, int to);
    void LightLamps();
};

} // namespace ZUNT::VR::Morv
