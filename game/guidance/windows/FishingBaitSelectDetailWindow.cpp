/*
 * Fills the bait pane from one record: name and description come from the master entry found by
 * the bait's id and turn empty without one, while the count reuses the list cell's formatting so
 * both places agree.
 */
#include "game/guidance/windows/FishingBaitSelectDetailWindow.h"

#include <string>

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/guidance/windows/FishingBaitSelectListItem.h"

namespace ZUNT::VR::Morv {

void FishingBaitSelectDetailWindow::SetData(const BaitData& bait) {
    std::shared_ptr<const MasterBait> master = MasterBaitCollection::Get(bait.Id());
    if (Engine::UI::Text* t = baitNameText.Get()) t->text = master ? master->name.ToString() : std::string();
    if (Engine::UI::Text* t = baitDescriptionText.Get()) t->text = master ? master->description.ToString() : std::string();
    if (Engine::UI::Text* t = baitCountText.Get()) t->text = FishingBaitSelectListItem::CountText(bait);
}

} // namespace ZUNT::VR::Morv
