/*
 * Sorts the stars into hidden, twinkling and still by comparing their positions with the two
 * counts.
 */
#include "game/foundation/ui/TwinkleStarTable.h"

namespace ZUNT::VR::Morv {

void TwinkleStarTable::Show(int oldCount, int newCount) {
    Owner().SetActive(true);
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
        TwinkleStar* star = itemList[i].Get();
        if (!star) continue;
        // From 1 to 3 with five stars, star 0 is still, 1 and 2 twinkle, and 3 and 4 hide.
        if (i >= newCount)
            star->Hide();
        else
            star->Show(i >= oldCount);
    }
}

void TwinkleStarTable::Hide() { Owner().SetActive(false); }

} // namespace ZUNT::VR::Morv
