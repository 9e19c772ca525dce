/*
 * Defines the event row and its table, plus two static queries that select events by type or by
 * unlock level. Both queries start from the loaded table and return a map of their own, so a
 * caller can change the result's set of entries without changing the table's.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterCollectionBase.h"
#include "game/foundation/masterdata/MasterTypes.h"

namespace ZUNT::VR::Morv {

/// One playable fishing outing.
struct MasterEvent : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterEvent";

    // The key under which GetAll lists the event, and the key the filtered maps reuse.
    int id = 0;
    LocalizedString name;
    LocalizedString description;
    LocalizedString prizeDescription;
    int regionId = 0;
    // Value-initialised to the enum's zero value until a row sets it. GetCompetitionMap compares
    // this field, not fishingMatchType, to pick its events.
    EventType type{};
    // An int like MasterEventArea::groupId, and not a row id: several area rows can share one
    // group.
    int eventAreaGroupId = 0;
    int time = 0;
    int tutorialId = 0;
    FishingMatchType fishingMatchType{};
    int competitionFishId = 0;
    // The lowest level at which UnlockEventMap includes the event. The default 0 passes for level
    // 0 and above.
    int unlockLevel = 0;
    LocalizedString nameAudioClip;
    LocalizedString messageRawText;
    LocalizedString messageAudioClip;
    LocalizedString fishingStartMessageText;
    // The spelling "Mesage" also occurs in the quoted name in Fields. The two are independent for
    // the compiler, so correcting the member would not change the string.
    LocalizedString fishingStartMesageAudioClip;
    // The three voice ids are plain strings, whereas the clip names above are LocalizedString.
    std::string nameVoiceId;
    std::string messageVoiceId;
    std::string fishingStartMessageVoiceId;

    int GetKey() const override { return id; }

    // Entries follow the declaration order, which makes a forgotten member easy to spot. A member
    // without an entry here is absent from the tuple.
    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterEvent::id),
            Zunt::Field("name", &MasterEvent::name),
            Zunt::Field("description", &MasterEvent::description),
            Zunt::Field("prizeDescription", &MasterEvent::prizeDescription),
            Zunt::Field("regionId", &MasterEvent::regionId),
            Zunt::Field("type", &MasterEvent::type),
            Zunt::Field("eventAreaGroupId", &MasterEvent::eventAreaGroupId),
            Zunt::Field("time", &MasterEvent::time),
            Zunt::Field("tutorialId", &MasterEvent::tutorialId),
            Zunt::Field("fishingMatchType", &MasterEvent::fishingMatchType),
            Zunt::Field("competitionFishId", &MasterEvent::competitionFishId),
            Zunt::Field("unlockLevel", &MasterEvent::unlockLevel),
            Zunt::Field("nameAudioClip", &MasterEvent::nameAudioClip),
            Zunt::Field("messageRawText", &MasterEvent::messageRawText),
            Zunt::Field("messageAudioClip", &MasterEvent::messageAudioClip),
            Zunt::Field("fishingStartMessageText", &MasterEvent::fishingStartMessageText),
            Zunt::Field("fishingStartMesageAudioClip", &MasterEvent::fishingStartMesageAudioClip),
            Zunt::Field("nameVoiceId", &MasterEvent::nameVoiceId),
            Zunt::Field("messageVoiceId", &MasterEvent::messageVoiceId),
            Zunt::Field("fishingStartMessageVoiceId", &MasterEvent::fishingStartMessageVoiceId));
    }
};

class MasterEventCollection : public Zunt::Master::MasterCollectionBase<MasterEventCollection, MasterEvent, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterEventCollection";

    using EventMap = Zunt::Master::MasterMap<int, MasterEvent>;
    /// A new map of every Competition event, in table order (empty, never none).
    static EventMap GetCompetitionMap();
    /// A new map of every event whose unlockLevel is at most `level`, in table order.
    static EventMap UnlockEventMap(int level);
};

} // namespace ZUNT::VR::Morv
