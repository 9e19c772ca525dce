#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {
class LineRenderer;
class SceneObject;
class Transform;
} // namespace Engine

namespace ZUNT::VR::Morv {

/// The main line of one player, from the rod tip to the end of the tackle: a
/// polyline whose points persist between frames and move by a rule of the
/// phase of fishing. Every client draws every player's line from the states
/// its own copy of the player goes through; it is not networked.
class FishingLine : public Engine::Component {
public:
    enum class State : int { Idle = 0, Cast = 1, OnWater = 2, Reeling = 3, Battle = 4, Direct = 5 };

    // --- template data -----------------------------------------------------------------------
    /// At most smoothingSize - 1 points near the tip are smoothed.
    int smoothingSize = 10;
    /// Spacing of new points while casting; the gap left before the target while reeling.
    float lineUpdateDistance = 0.1f;
    /// Metres per second the line falls onto the water.
    float lineFallDistancePerSecond = 1.8f;
    Engine::Ref<Engine::LineRenderer> lineRenderer;

    // --- state -------------------------------------------------------------------------------
    std::vector<Engine::Vector3> smoothingBuffer;
    /// World-space points; point 0 is the rod tip.
    std::vector<Engine::Vector3> linePositions;
    Engine::Ref<Engine::Transform> startingTransform;
    Engine::Ref<Engine::Transform> targetTransform;
    State state = State::Idle;

    void ChangeState(State newState) { state = newState; }
    void SetStartingTransform(Engine::Transform* transform) { startingTransform = transform; }
    void SetTargetTransform(Engine::Transform* transform) { targetTransform = transform; }
    const std::vector<Engine::Vector3>& Points() const { return linePositions; }

    /// Adds a line and its renderer to a player's object.
    static FishingLine* AddTo(Engine::SceneObject& object);

    /// One update of the points (the engine's late pass runs it each frame).
    void UpdateFishingLine();

protected:
    void OnCreate() override;
    void LateTick() override { UpdateFishingLine(); }

private:
    void UpdateIdle();
    void UpdateCasting(const Engine::Vector3& delta);
    void UpdateLanded();
    void UpdateReeling();
    void UpdateDirect();
    void Smooth();
};

} // namespace ZUNT::VR::Morv
