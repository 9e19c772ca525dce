/*
 * Fills the rod card from a master record and empties it again, writing through two helpers that
 * skip any label or gauge the scene leaves out. RodShop calls SetData when a rod is pointed at and
 * Clear when its sample is hidden.
 */
#include "game/lobby/shop/RodParameterWindow.h"

#include <string>

#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"

namespace ZUNT::VR::Morv {

namespace {

void SetText(const Engine::Ref<Engine::UI::Text>& ref, std::string value) {
    if (Engine::UI::Text* text = ref.Get()) text->text = std::move(value);
}

void SetGauge(const Engine::Ref<Engine::UI::Image>& ref, float value) {
    if (Engine::UI::Image* gauge = ref.Get()) gauge->SetFillAmount(value);
}

} // namespace

void RodParameterWindow::SetData(const MasterRod& rod) {
    SetText(rodNameText, rod.name.ToString());
    SetText(rodLevelText, std::to_string(rod.level));
    const int type = static_cast<int>(rod.rodType);
    // A type outside the four names reads as none rather than past the table.
    SetText(rodTypeText, SystemStringsUtils::GetString(type >= 0 && type < static_cast<int>(ROD_TYPE_NAME.size())
                                                           ? ROD_TYPE_NAME[static_cast<size_t>(type)]
                                                           : SystemStringsUtils::COMMON_NONE_TEXT));
    // The casts keep the division from truncating: a power of 9000 against 18000 gives 0.5, where
    // integers would give 0.
    SetGauge(powerGauge, static_cast<float>(rod.power) / static_cast<float>(POWER_MAX_PARAMETER));
    SetGauge(dragGauge, static_cast<float>(rod.drag) / static_cast<float>(DRAG_MAX_PARAMETER));
    SetGauge(controllGauge, static_cast<float>(rod.control) / static_cast<float>(CONTROL_MAX_PARAMETER));
    // Only ability_1 is compared. Any other ability, or a failed lookup, leaves this null and the
    // none text is shown.
    const auto ability = rod.ability_1 == ONLY_SHOW_ABILITY_ID ? MasterRodAbilityCollection::Get(ONLY_SHOW_ABILITY_ID) : nullptr;
    SetText(abilityText, ability ? ability->description.ToString() : SystemStringsUtils::GetString(SystemStringsUtils::COMMON_NONE_TEXT));
}

// The lists hold pointers, so each loop writes through the card's own references.
void RodParameterWindow::Clear() {
    for (const auto* text : {&rodNameText, &rodLevelText, &rodTypeText, &abilityText}) SetText(*text, std::string());
    for (const auto* gauge : {&powerGauge, &dragGauge, &controllGauge}) SetGauge(*gauge, 0.0f);
}

} // namespace ZUNT::VR::Morv
