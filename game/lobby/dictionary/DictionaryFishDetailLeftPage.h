#pragma once

#include <array>

#include "game/foundation/masterdata/MasterFishCollection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class FishData;

/// The left page of a species' detail: its picture, number, name, type,
/// rarity, level and home waters.
class DictionaryFishDetailLeftPage : public Engine::Component {
public:
    /// Interface strings of the types, by fishModelType − 1 (Normal 1 to Unknown 7).
    static constexpr std::array<int, 7> FISH_TYPE_TEXT_ID_LIST = {201006, 201007, 201008, 201009, 201010, 201011, 201012};
    /// Interface strings of the rarities, by rarity − 1.
    static constexpr std::array<int, 5> FISH_RARITY_TEXT_ID_LIST = {201013, 201014, 201015, 201016, 201017};
    /// The rarities' colours, RRGGBBAA.
    static constexpr std::array<const char*, 5> FISH_RARITY_COLOR_LIST = {"#757575ff", "#ad6b53ff", "#6989aaff", "#bfa036ff",
                                                                           "#48bac2ff"};

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Image> fishImage;
    Engine::Ref<Engine::UI::Text> fishNameText;
    Engine::Ref<Engine::UI::Text> fishNumberText;
    Engine::Ref<Engine::UI::Image> fishPlaceIconImage;
    Engine::Ref<Engine::UI::Image> fishBackgroundImage;
    Engine::Ref<Engine::UI::Image> fishShadowImage;
    Engine::Ref<Engine::UI::Image> fishTypeIconImage;
    Engine::Ref<Engine::UI::Text> fishTypeText;
    Engine::Ref<Engine::UI::Text> fishRarityText;
    Engine::Ref<Engine::UI::Text> levelText;

    /// The record is not used here. A type or rarity outside its table leaves that text empty.
    void SetData(const MasterFish& masterFish, const FishData* fishData);
};

} // namespace ZUNT::VR::Morv
