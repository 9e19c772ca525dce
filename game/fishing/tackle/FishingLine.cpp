/*
 * Keeps the points of one fishing line and moves them by a rule chosen from its state. An update
 * pins point 0 to the rod tip, hands the points to the renderer and only then moves the rest, so
 * those are drawn one update behind the tip. Casting lays points along the target's path, landing
 * and reeling reshape them, and idle and direct cut the list back to the tip.
 */
#include "game/fishing/tackle/FishingLine.h"

#include <algorithm>

#include "game/fishing/match/FishingEnvironment.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"

namespace ZUNT::VR::Morv {

namespace M = Engine::Math;
using Engine::Vector3;

FishingLine* FishingLine::AddTo(Engine::SceneObject& object) {
    auto* renderer = object.AddComponent<Engine::LineRenderer>();
    renderer->startWidth = renderer->endWidth = 0.003f;
    renderer->SetPositionCount(0);
    auto* line = object.AddComponent<FishingLine>();
    line->lineRenderer = renderer;
    return line;
}

void FishingLine::OnCreate() {
    // The max keeps a negative smoothingSize from becoming a huge unsigned size; with an empty
    // buffer Smooth changes nothing.
    smoothingBuffer.assign(static_cast<size_t>(std::max(smoothingSize, 0)), Vector3(0.0f));
    linePositions.clear();
}

void FishingLine::UpdateFishingLine() {
    const Engine::Transform* start = startingTransform.Get();
    if (!start || !targetTransform) return;
    const Vector3 startPosition = start->Position();
    if (linePositions.empty()) linePositions.push_back(startPosition);
    // Taken before point 0 moves, because casting drags the other points by it; on the first
    // update it is zero.
    const Vector3 delta = startPosition - linePositions[0];
    linePositions[0] = startPosition;
    // Drawn: the tip now, then the points as the last update left them.
    if (Engine::LineRenderer* renderer = lineRenderer.Get()) renderer->SetPositions(linePositions);
    switch (state) {
    case State::Idle: UpdateIdle(); break;
    case State::Cast: UpdateCasting(delta); break;
    case State::OnWater:
    case State::Battle: UpdateLanded(); break;
    case State::Reeling: UpdateReeling(); break;
    case State::Direct: UpdateDirect(); break;
    }
}

void FishingLine::UpdateIdle() { linePositions.resize(1); }

void FishingLine::UpdateCasting(const Vector3& delta) {
    const Vector3 target = targetTransform->Position();
    // At most one point is added per update, so a fast target leaves gaps wider than
    // lineUpdateDistance.
    if (M::SqrMagnitude(linePositions.back() - target) >= lineUpdateDistance * lineUpdateDistance)
        linePositions.push_back(target);
    const size_t n = linePositions.size();
    if (n > 1) {
        // The tip's motion drags the points near it, fading out toward the lure.
        const float last = static_cast<float>(n - 1);
        // With 5 points the weights are 0.75, 0.5, 0.25 and 0, so the last point is not dragged.
        for (size_t i = 1; i < n; ++i) linePositions[i] += delta * (1.0f - static_cast<float>(i) / last);
    }
    Smooth();
}

void FishingLine::UpdateLanded() {
    const float waterY = FishingEnvironment::HasInstance() ? FishingEnvironment::Instance()->WarterSurfaceY() : 0.0f;
    const float drop = lineFallDistancePerSecond * GetWorld().time.deltaTime;
    // A point may overshoot the surface by up to one drop: 0.036 m for a frame of 0.02 s at 1.8
    // m/s.
    for (size_t i = 1; i < linePositions.size(); ++i)
        if (linePositions[i].y > waterY) linePositions[i].y -= drop;
    Smooth();
}

void FishingLine::UpdateReeling() {
    const size_t n = linePositions.size();
    if (n < 2) return;
    const Vector3 start = startingTransform->Position();
    const Vector3 target = targetTransform->Position();
    const Vector3 end = target - M::Normalize(target - start) * lineUpdateDistance;
    const Vector3 step = (end - start) / static_cast<float>(n - 1);
    for (size_t i = 1; i < n; ++i) {
        const Vector3 desired = start + step * static_cast<float>(i);
        // Points near the tip follow faster: with 5 points the weights are 0.8, 0.6, 0.4 and 0.2.
        // Beyond 10 points the floor of 0.1 keeps the far end moving.
        const float weight = std::max(1.0f - static_cast<float>(i) / static_cast<float>(n), 0.1f);
        linePositions[i] += (desired - linePositions[i]) * weight;
    }
}

void FishingLine::UpdateDirect() {
    linePositions.resize(1);
    linePositions.push_back(targetTransform->Position());
}

void FishingLine::Smooth() {
    const size_t n = linePositions.size();
    const size_t size = smoothingBuffer.size();
    // Each interior point near the tip becomes the midpoint of its neighbours as they were.
    for (size_t i = 2; i < n && i - 1 < size; ++i) smoothingBuffer[i - 1] = (linePositions[i - 2] + linePositions[i]) * 0.5f;
    for (size_t i = 2; i < n && i - 1 < size; ++i) linePositions[i - 1] = smoothingBuffer[i - 1];
}

} // namespace ZUNT::VR::Morv
