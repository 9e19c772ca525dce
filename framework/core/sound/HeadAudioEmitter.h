#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Eight sound emission points on a horizontal circle around the head. A
/// sound picks the point of a direction either in the emitter's own frame or
/// as seen from a source looking at the head.
class HeadAudioEmitter : public Engine::Component {
public:
    enum class Direction {
        Left = 0,
        Right = 1,
        Forward = 2,
        Back = 3,
        LeftForward = 4,
        LeftBack = 5,
        RightForward = 6,
        RightBack = 7,
    };

    /// How a sound event looks its point up.
    enum class Position {
        Absolute = 0,
        Relative = 1,
    };

    /// Child objects of the emitter (scene data); point i serves direction i.
    Engine::Ref<Engine::Transform> emissionPoint0;
    Engine::Ref<Engine::Transform> emissionPoint1;
    Engine::Ref<Engine::Transform> emissionPoint2;
    Engine::Ref<Engine::Transform> emissionPoint3;
    Engine::Ref<Engine::Transform> emissionPoint4;
    Engine::Ref<Engine::Transform> emissionPoint5;
    Engine::Ref<Engine::Transform> emissionPoint6;
    Engine::Ref<Engine::Transform> emissionPoint7;
    /// The circle's radius in the emitter's local units (scene data).
    float radius = 0.0f;

    /// Puts the eight points on the circle of the current radius.
    void UpdatePoints();
    void SetRadius(float radius);

    /// The point of the direction in the emitter's own frame; point 0 for Left
    /// and for any value outside the enumeration. Null when that point is unset.
    Engine::Transform* GetAbsoluteEmissionPoint(Direction direction) const;
    /// The point lying furthest in the direction as seen from relativeTo looking
    /// horizontally at the head. A missing source falls back to the absolute
    /// lookup, with an error.
    Engine::Transform* GetRelativeEmissionPoint(Direction direction, const Engine::Transform* relativeTo) const;
    /// Whether newPoint lies further in the direction than prevPoint (positions
    /// in the source's frame: +x right, +z away from the source).
    bool IsCloserRelativePoint(Direction direction, const Engine::Vector3& newPoint, const Engine::Vector3& prevPoint) const;

protected:
    void OnCreate() override;

private:
    Engine::Transform* Point(int index) const;
};

} // namespace ZUNT::VR
