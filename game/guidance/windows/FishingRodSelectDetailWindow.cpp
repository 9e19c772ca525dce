/*
 * Turns one rod record into the texts and gauge fills of the detail pane. SetData does the whole
 * job in one pass, and the small helpers above it skip any text or image the scene has not
 * assigned. Nothing is remembered between calls, so a second rod simply overwrites the first.
 */
#include "game/guidance/windows/FishingRodSelectDetailWindow.h"

#include <string>

#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"

namespace ZUNT::VR::Morv {

namespace {

void SetText(const Engine::Ref<Engine::UI::Text>& text, const std::string& value) {
    if (Engine::UI::Text* t = text.Get()) t->text = value;
}

// The fill is the plain ratio to the maximum: a power of 9000 against 18000 gives 0.5. It is not
// clamped here, so a rod above the maximum passes a value over 1.
void SetFill(const Engine::Ref<Engine::UI::Image>& gauge, float value, float max) {
    if (Engine::UI::Image* g = gauge.Get()) g->SetFillAmount(value / max);
}

/// The interface text of the rod's type; a type outside the four has none.
std::string RodTypeText(RodType type) {
    switch (type) {
        case RodType::Balance: return SystemStringsUtils::GetString(SystemStringsUtils::COMMON_ROD_TYPE_BALANCE);
        case RodType::Attack: return SystemStringsUtils::GetString(SystemStringsUtils::COMMON_ROD_TYPE_ATTACK);
        case RodType::Drag: return SystemStringsUtils::GetString(SystemStringsUtils::COMMON_ROD_TYPE_DRAG);
        case RodType::Control: return SystemStringsUtils::GetString(SystemStringsUtils::COMMON_ROD_TYPE_CONTROL);
    }
    // Reached for a value outside the four cases; the empty string then blanks the type text
    // instead of leaving the previous rod's.
    return {};
}

} // namespace

void FishingRodSelectDetailWindow::SetData(const MasterRod& rod) {
    SetText(rodNameText, rod.name.ToString());
    SetText(rodLevelText, std::to_string(rod.level));
    SetText(rodTypeText, RodTypeText(rod.rodType));
    SetFill(attackGauge, static_cast<float>(rod.power), MAX_POWER);
    SetFill(dragGauge, static_cast<float>(rod.drag), MAX_DRAG);
    SetFill(controlGauge, static_cast<float>(rod.control), MAX_CONTROL);
    // Only the rod's first ability slot is compared. A rod with another ability, or a described
    // one without a master record, ends with a null pointer and reads as none.
    std::shared_ptr<const MasterRodAbility> ability =
        rod.ability_1 == DESCRIBED_ABILITY_ID ? MasterRodAbilityCollection::Get(DESCRIBED_ABILITY_ID) : nullptr;
    SetText(abilityText, ability ? ability->description.ToString()
                                 : SystemStringsUtils::GetString(SystemStringsUtils::COMMON_NONE_TEXT));
}

} // namespace ZUNT::VR::Morv
