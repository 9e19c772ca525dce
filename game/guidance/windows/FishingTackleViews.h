#pragma once

#include <memory>
#include <string>

#include "game/foundation/masterdata/MasterTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Engine {
class SpriteAsset;
}

namespace ZUNT::VR::Morv {

/// What the match's menus and tackle lists draw alike for a rod or a bait: its
/// picture, its water and bait-type badges and its count. Every value goes to a
/// picture or text and to its shadow copy.
namespace FishingTackleViews {

/// Shown for a bait that casting does not use up.
inline constexpr const char* INFINITE_COUNT = "∞";

/// The match's loaded picture of the rod or bait; none outside a match or for an unloaded one.
std::shared_ptr<Engine::SpriteAsset> RodSprite(int rodId);
std::shared_ptr<Engine::SpriteAsset> BaitSprite(int baitId);

/// The owned count of a consumed bait ("0" when none is owned), "∞" for any other bait.
std::string BaitCountText(int baitId);

void SetSprite(const Engine::Ref<Engine::UI::Image>& image, const Engine::Ref<Engine::UI::Image>& shadow,
               const std::shared_ptr<Engine::SpriteAsset>& sprite);
void SetText(const Engine::Ref<Engine::UI::Text>& text, const Engine::Ref<Engine::UI::Text>& shadow,
             const std::string& value);

/// All three water badges off, then the rod's: None both waters, River the river, Sea the sea.
void ShowServiceTypeBadge(FishServiceType serviceType, const Engine::Ref<Engine::SceneObject>& river,
                          const Engine::Ref<Engine::SceneObject>& sea, const Engine::Ref<Engine::SceneObject>& riverAndSea);
/// Both bait badges off, then natural or artificial.
void ShowBaitTypeBadge(BaitType baitType, const Engine::Ref<Engine::SceneObject>& natural,
                       const Engine::Ref<Engine::SceneObject>& artificial);

} // namespace FishingTackleViews

} // namespace ZUNT::VR::Morv
