/*
 * Drives a gauge in the scene: a bar scaled by fill rate, a name and a level made of prepared
 * figure objects. The setters write straight to the scene objects and keep no state of their own.
 * Tick rescales the whole gauge from its distance to the camera.
 */
#include "game/guidance/windows/FishingFishLifeGauge.h"

#include <algorithm>

#include "framework/core/camera/CameraManager.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

void FishingFishLifeGauge::Show() { Owner().SetActive(true); }

void FishingFishLifeGauge::Hide() { Owner().SetActive(false); }

void FishingFishLifeGauge::SetPosition(const Engine::Vector3& position) { GetTransform().SetPosition(position); }

void FishingFishLifeGauge::SetFillRate(float fillRate) {
    Engine::SceneObject* bar = gaugeObject.Get();
    if (!bar) return;
    Engine::Vector3 scale = bar->GetTransform().LocalScale();
    // Only x is replaced, so the bar keeps its height and depth; the rate is used as given,
    // without clamping.
    scale.x = fillRate;
    bar->GetTransform().SetLocalScale(scale);
}

void FishingFishLifeGauge::SetFishData(const MasterFish& masterFish, bool unknown) {
    if (Engine::UI::Text* text = fishNameText.Get())
        text->text = unknown ? SystemStringsUtils::GetString(SystemStringsUtils::FISHING_UNKNOWN_FISH_NAME) : masterFish.name.ToString();
    // All figures go off first, or those of the previous fish would stay beside the new ones.
    for (auto* figures : {&oneNumbers, &tenNumbers})
        for (const auto& figure : *figures)
            if (figure) figure->SetActive(false);
    auto show = [](const Engine::Ref<Engine::SceneObject>& figure) {
        if (figure) figure->SetActive(true);
    };
    const int level = masterFish.level;
    // Level 37 shows figure 3 of the tens and 7 of the ones; level 7 shows only figure 7 of the
    // tens array. Below 0 or above 99 no figure shows.
    if (level >= 10 && level <= 99) {
        show(tenNumbers[static_cast<size_t>(level / 10)]);
        show(oneNumbers[static_cast<size_t>(level % 10)]);
    } else if (level >= 0 && level <= 9) {
        // A single figure stands in the first place.
        show(tenNumbers[static_cast<size_t>(level)]);
    }
}

void FishingFishLifeGauge::Tick() {
    const float distance = Engine::Math::Distance(CameraManager::Instance()->CameraPosition(), GetTransform().Position());
    // With an origin distance of 2, a camera 5 away gives scale 2.5, while one 1 away gives 0.5,
    // raised to 1. An origin distance of 0 or less gives 1 and avoids the division.
    const float scale = originDistance > 0.0f ? std::max(distance / originDistance, 1.0f) : 1.0f;
    GetTransform().SetLocalScale(Engine::Vector3(scale));
}

} // namespace ZUNT::VR::Morv
