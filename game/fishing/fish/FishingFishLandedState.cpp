/*
 * Throws a landed fish along an arc to a point near the player's head, on the side the fish came
 * from. Entering stops the agent on the owner's copy, then starts the jump routine and the
 * effects; the routine moves the body anchor a step each frame.
 */
#include "game/fishing/fish/FishingFishLandedState.h"

#include "game/fishing/fish/FishingFishStateMachine.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/MathUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

void FishingFishLandedState::Enter() {
    FishingFishState::Enter();
    // Set before the routine starts, because JumpRoutine takes the head position from it.
    player = TargetPlayer();
    if (fish.IsMine()) fish.DisableAgent();
    fish.StartRoutine(JumpRoutine());
    fish.PlayJumpEffect();
    fish.PlayHookedSplashEffect();
    fish.HideShadow();
    fish.PlayPichipichiAnimation();
}

Engine::Routine FishingFishLandedState::JumpRoutine() {
    Engine::Transform* body = fish.BodyAnchor();
    if (!body) co_return;
    const Engine::Vector3 start = body->Position();
    FishingPlayer* landedBy = player.Get();
    Engine::Transform* headTransform = landedBy ? landedBy->HeadTransform() : nullptr;
    const Engine::Vector3 head = headTransform ? headTransform->Position() : start;
    Engine::Vector3 d = start - head;
    d.y = 0.0f;
    // The offset is zero when there is no head or the fish is straight above or below it;
    // normalizing that would give NaN, so +z stands in.
    d = glm::dot(d, d) > 0.0f ? glm::normalize(d) : Engine::Vector3(0.0f, 0.0f, 1.0f);
    Engine::Vector3 end = head + d * JUMP_END_DISTANCE;
    end.y = head.y - JUMP_END_DROP;
    jumpTargetPosition = end;
    Engine::Vector3 control = start + (end - start) * 0.5f;
    control.y += static_cast<float>(fish.GetWorld().random.Range(JUMP_HEIGHT_MIN, JUMP_HEIGHT_MAX + 1));

    float elapsed = 0.0f;
    // Stepping before the test makes the last pass use a curve parameter of 1 or more, so the fish
    // doesn't stop short of the end. The anchor is fetched anew after each wait.
    do {
        elapsed += fish.GetWorld().time.deltaTime;
        if (Engine::Transform* b = fish.BodyAnchor())
            b->SetPosition(MathUtils::GetPositionOnBezierCurve(start, control, end, elapsed / JUMPING_TIME));
        co_await Engine::NextFrame();
    } while (elapsed < JUMPING_TIME);
}

} // namespace ZUNT::VR::Morv
