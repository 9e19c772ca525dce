#include "framework/core/sound/HeadAudioEmitter.h"

#include <cmath>

#include "framework/core/Debug.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR {

using Engine::Transform;
using Engine::Vector3;
namespace Math = Engine::Math;

void HeadAudioEmitter::OnCreate() { UpdatePoints(); }

Transform* HeadAudioEmitter::Point(int index) const {
    switch (index) {
    case 0: return emissionPoint0.Get();
    case 1: return emissionPoint1.Get();
    case 2: return emissionPoint2.Get();
    case 3: return emissionPoint3.Get();
    case 4: return emissionPoint4.Get();
    case 5: return emissionPoint5.Get();
    case 6: return emissionPoint6.Get();
    case 7: return emissionPoint7.Get();
    default: return nullptr;
    }
}

void HeadAudioEmitter::UpdatePoints() {
    const float r = radius;
    // The diagonals are the normalised (+-1, 0, +-1) directions times r.
    const float s = r / std::sqrt(2.0f);
    const Vector3 positions[8] = {
        {-r, 0, 0}, {r, 0, 0}, {0, 0, r}, {0, 0, -r}, {-s, 0, s}, {-s, 0, -s}, {s, 0, s}, {s, 0, -s},
    };
    for (int i = 0; i < 8; ++i)
        if (Transform* point = Point(i)) point->SetLocalPosition(positions[i]);
}

void HeadAudioEmitter::SetRadius(float value) {
    radius = value;
    UpdatePoints();
}

Transform* HeadAudioEmitter::GetAbsoluteEmissionPoint(Direction direction) const {
    const int index = static_cast<int>(direction);
    return Point(index >= 1 && index <= 7 ? index : 0);
}

Transform* HeadAudioEmitter::GetRelativeEmissionPoint(Direction direction, const Transform* relativeTo) const {
    if (!relativeTo) {
        DEBUG_LOG_ERROR("No source transform for a relative emission point; using the absolute point");
        return GetAbsoluteEmissionPoint(direction);
    }
    // The source's frame, moved onto the head and turned to look at it
    // horizontally. It is computed here rather than by moving the source
    // itself, so the source keeps its roll and its children never move.
    const Vector3 head = GetTransform().Position();
    const Vector3 source = relativeTo->Position();
    const Vector3 level(source.x, head.y, source.z);
    const Engine::Quaternion toLocal = Math::Inverse(Math::LookRotation(Math::Normalize(head - level)));

    Transform* best = nullptr;
    Vector3 bestLocal(0.0f);
    for (int i = 0; i < 8; ++i) {
        Transform* point = Point(i);
        if (!point) continue;
        const Vector3 local = toLocal * (point->Position() - head);
        // Equal candidates keep the lower index.
        if (!best || IsCloserRelativePoint(direction, local, bestLocal)) {
            best = point;
            bestLocal = local;
        }
    }
    return best;
}

bool HeadAudioEmitter::IsCloserRelativePoint(Direction direction, const Vector3& n, const Vector3& p) const {
    auto inQuadrant = [direction](const Vector3& v) {
        switch (direction) {
        case Direction::LeftForward: return v.x < 0.0f && v.z >= 0.0f;
        case Direction::LeftBack: return v.x < 0.0f && v.z < 0.0f;
        case Direction::RightForward: return v.x >= 0.0f && v.z >= 0.0f;
        case Direction::RightBack: return v.x >= 0.0f && v.z < 0.0f;
        default: return false;
        }
    };
    switch (direction) {
    case Direction::Left: return n.x < p.x;
    case Direction::Right: return n.x > p.x;
    case Direction::Forward: return n.z > p.z;
    case Direction::Back: return n.z < p.z;
    case Direction::LeftForward:
    case Direction::LeftBack:
    case Direction::RightForward:
    case Direction::RightBack: {
        if (!inQuadrant(n)) return false;
        if (!inQuadrant(p)) return true;
        // One measure for all four quadrants: in two of them it favours the
        // diagonal, in the other two the axis. Sound placement was tuned on it.
        const Vector3 nn = Math::Normalize(n);
        const Vector3 pn = Math::Normalize(p);
        return std::fabs(nn.x - nn.z) < std::fabs(pn.x - pn.z);
    }
    }
    return false;
}

} // namespace ZUNT::VR
