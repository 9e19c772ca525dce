#pragma once

#include "framework/core/tween/ScaleTweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

struct MasterShopItem;

/// The ceremony's prize panel: the avatar item the new medal total unlocks,
/// its model on a stand (covers and cover accessories each have their own),
/// and the medal count it was earned with.
class FishingCompetitionPossessionPrize : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::Transform> coverAnchor;
    Engine::Ref<Engine::Transform> coverAccessoryAnchor;
    Engine::Ref<Engine::UI::Text> achievementText;
    Engine::Ref<ScaleTweener> prizeScaleTweener;

    void Initialize() { Hide(); }
    void Show(const MasterShopItem& masterShopItem);
    /// Shrinks the display, then deactivates it.
    void Hide();
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);

private:
    /// Grown since the last hide: only then does hiding shrink it first.
    bool shown = false;
};

} // namespace ZUNT::VR::Morv
