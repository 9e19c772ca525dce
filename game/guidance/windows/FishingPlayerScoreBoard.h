#pragma once

#include <string>
#include <vector>

#include "framework/core/tween/ScaleTweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The floating board over another player's head with that player's score and
/// a trophy for the places that have one. It grows while the local player
/// looks at it (the gaze messages "OnCameraRayEnter" and "OnCameraRayExit").
class FishingPlayerScoreBoard : public Engine::Component {
public:
    static constexpr const char* ON_CAMERA_RAY_ENTER = "OnCameraRayEnter";
    static constexpr const char* ON_CAMERA_RAY_EXIT = "OnCameraRayExit";

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> scoreText;
    /// The trophy of place 1, 2, 3 ...
    std::vector<Engine::Ref<Engine::SceneObject>> trophies;

    Engine::Ref<Engine::Transform> followingTransform;
    float score = 0.0f;
    int rank = 0;
    /// The scale tweener on the board's own object, found at creation.
    Engine::Ref<ScaleTweener> scaleTweener;

    /// Hidden until a player takes the board.
    void Initialize() { Hide(); }
    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    /// Follows the transform when the board is shown; a board not shown hides itself.
    void SetFollowTransform(Engine::Transform* transform);
    void SetFontColor(const Engine::Color& color);
    /// The raw competition score (the stored length figure, -1 before the first fish).
    void SetScore(float value);
    /// Only the trophy of that place shows, when the board has one.
    void SetRank(int value);
    void OnCameraRayEnter();
    void OnCameraRayExit();

    /// The text a score reads as: whole numbers without a decimal point.
    static std::string FormatScore(float value);

protected:
    void OnCreate() override;
};

} // namespace ZUNT::VR::Morv
