#include "game/foundation/masterdata/MasterNavigatorSpeechActionCollection.h"

namespace ZUNT::VR::Morv {

void MasterNavigatorSpeechActionCollection::OnLoad() {
    MasterCollectionBase::OnLoad();
    actionMap.clear();
    // A repeated action id within one speech keeps the later row, in the first row's place.
    for (const auto& action : list) actionMap[action->navigatorSpeechId].Set(action->id, action);
}

const MasterNavigatorSpeechActionCollection::ActionMap* MasterNavigatorSpeechActionCollection::GetByNavigatorSpeechId(
    int navigatorSpeechId) const {
    auto it = actionMap.find(navigatorSpeechId);
    return it == actionMap.end() ? nullptr : &it->second;
}

} // namespace ZUNT::VR::Morv
