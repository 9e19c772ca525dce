#pragma once

#include <functional>

#include "framework/core/tween/PositionTweener.h"
#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The page change of the caught-fish list and detail windows: the page slides
/// out to one side while it fades, is refreshed, and slides in from the other.
/// Swipes are ignored while a change runs.
class FishingCatchPageSlider {
public:
    /// How far a page travels sideways (local units).
    static constexpr float SLIDE_DISTANCE = 20.0f;

    Engine::Ref<PositionTweener> positionTweener;
    Engine::Ref<UICanvasGroupAlphaTweener> alphaTweener;

    bool IsSwitching() const { return switching; }
    /// Next pages leave to the left and come in from the right; previous ones the other way.
    void Slide(bool next, std::function<void()> refresh);

private:
    void Play(const Engine::Vector3& from, const Engine::Vector3& to, float alphaFrom, float alphaTo, std::function<void()> then);

    bool switching = false;
};

} // namespace ZUNT::VR::Morv
