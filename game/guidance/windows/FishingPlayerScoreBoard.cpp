/*
 * Keeps a score board over a player up to date. Creation finds the tweener and subscribes to the
 * gaze messages, which grow and shrink the board; the setters store score and rank and refresh the
 * text and trophies.
 */
#include "game/guidance/windows/FishingPlayerScoreBoard.h"

#include <sstream>

#include "game/foundation/TransformFollower.h"

namespace ZUNT::VR::Morv {

void FishingPlayerScoreBoard::OnCreate() {
    // A tweener assigned beforehand is kept.
    if (!scaleTweener) scaleTweener = Owner().GetComponent<ScaleTweener>();
    HandleMessage(ON_CAMERA_RAY_ENTER, [this](const Engine::MessageArg&) { OnCameraRayEnter(); });
    HandleMessage(ON_CAMERA_RAY_EXIT, [this](const Engine::MessageArg&) { OnCameraRayExit(); });
}

void FishingPlayerScoreBoard::SetFollowTransform(Engine::Transform* transform) {
    followingTransform = transform;
    auto* follower = Owner().GetComponent<TransformFollower>();
    if (Owner().ActiveSelf() && follower) {
        follower->SetFollowTransform(transform);
        return;
    }
    // Reached when the board is inactive or has no follower; the transform stays stored either
    // way.
    Hide();
}

void FishingPlayerScoreBoard::SetFontColor(const Engine::Color& color) {
    if (Engine::UI::Text* text = scoreText.Get()) text->color = color;
}

std::string FishingPlayerScoreBoard::FormatScore(float value) {
    std::ostringstream out;
    // Seven significant digits without trailing zeros: 42.0 reads "42" and 12.5 reads "12.5".
    out.precision(7);
    out << value;
    return out.str();
}

void FishingPlayerScoreBoard::SetScore(float value) {
    score = value;
    if (Engine::UI::Text* text = scoreText.Get()) text->text = FormatScore(value);
}

void FishingPlayerScoreBoard::SetRank(int value) {
    rank = value;
    // Index 0 is place 1, so rank 0 hides every trophy.
    for (size_t i = 0; i < trophies.size(); ++i)
        if (Engine::SceneObject* trophy = trophies[i].Get()) trophy->SetActive(value == static_cast<int>(i) + 1);
}

void FishingPlayerScoreBoard::OnCameraRayEnter() {
    if (ScaleTweener* tween = scaleTweener.Get()) tween->PlayForward();
}

void FishingPlayerScoreBoard::OnCameraRayExit() {
    if (ScaleTweener* tween = scaleTweener.Get()) tween->PlayReverse();
}

} // namespace ZUNT::VR::Morv
