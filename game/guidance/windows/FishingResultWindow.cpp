/*
 * Passes the landed fish and its recorded grade point on to the detail cell and keeps no copy
 * itself; with no cell assigned, Setup does nothing beyond logging.
 */
#include "game/guidance/windows/FishingResultWindow.h"

#include "framework/core/Debug.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/guidance/windows/FishingFishDetailCell.h"
#include "game/guidance/windows/FishingRodSelectDetailWindow.h"

namespace ZUNT::VR::Morv {

void FishingResultWindow::Setup(const FishInfo& fishInfo, int recordedFishGradePoint) {
    DEBUG_LOG_INFO("Setup Fishing Result Window.");
    if (FishingFishDetailCell* cell = fishDetail.Get()) cell->SetData(fishInfo, recordedFishGradePoint);
}

} // namespace ZUNT::VR::Morv
