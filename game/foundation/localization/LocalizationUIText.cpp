/*
 * Writes the string row found by id into the Text on the same object. Without a Text, it logs an
 * error and stops before the lookup; without a row, it logs and shows the id itself, such as "1203
 * MISSING".
 */
#include "game/foundation/localization/LocalizationUIText.h"

#include <string>

#include "framework/core/Debug.h"
#include "game/foundation/masterdata/MasterSystemStringsCollection.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

Engine::Routine LocalizationUIText::ReplaceRoutine() {
    Replace();
    co_return;
}

void LocalizationUIText::Replace() {
    Engine::UI::Text* label = GetComponent<Engine::UI::Text>();
    if (!label) {
        DEBUG_LOG_ERROR("Text component is not found.");
        return;
    }
    std::shared_ptr<const MasterSystemStrings> row = MasterSystemStringsCollection::Get(id);
    if (!row) {
        DEBUG_LOG_ERROR("Localization Text {0} is missing!", id);
        label->text = std::to_string(id) + " MISSING";
        return;
    }
    label->text = row->text.ToString();
}

} // namespace ZUNT::VR::Morv
