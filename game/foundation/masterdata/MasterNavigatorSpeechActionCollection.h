/*
 * Defines the speech action row and its table, which is keyed by action id and also indexed by
 * speech. OnLoad builds a map of maps from the stored rows, the outer key being navigatorSpeechId
 * and the inner key the action id. GetByNavigatorSpeechId then returns one inner map without
 * copying it, so a load has to come first.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterCollectionBase.h"
#include "game/foundation/masterdata/MasterTypes.h"

namespace ZUNT::VR::Morv {

/// One candidate line of one step of a speech.
struct MasterNavigatorSpeechAction : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterNavigatorSpeechAction";

    // Unique within a speech in the index: a repeat under the same navigatorSpeechId replaces the
    // earlier action, while the same id under another speech is kept in that speech's own map.
    int id = 0;
    int navigatorSpeechId = 0;
    LocalizedString rawText;
    float delayTime = 0.0f;
    // Not a key. Several candidates may share one step, so code that wants a step's lines has to
    // compare this value across the speech's actions.
    int speechIndex = 0;
    std::string animationTriggerName;
    float marginTime = 0.0f;
    // Opening and closing are two independent flags, so a row can set both or neither.
    bool isWindowOpen = false;
    bool isWindowClose = false;
    // Starts at the enum's zero value until a row sets it.
    SpeechActionType speechActionType{};
    LocalizedString audioClipName;
    int playerRankVoice = 0;
    int callRate = 0;
    bool isImportantMessage = false;
    float playSeconds = 0.0f;
    std::string voiceId;

    int GetKey() const override { return id; }

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterNavigatorSpeechAction::id),
            Zunt::Field("navigatorSpeechId", &MasterNavigatorSpeechAction::navigatorSpeechId),
            Zunt::Field("rawText", &MasterNavigatorSpeechAction::rawText),
            Zunt::Field("delayTime", &MasterNavigatorSpeechAction::delayTime),
            Zunt::Field("speechIndex", &MasterNavigatorSpeechAction::speechIndex),
            Zunt::Field("animationTriggerName", &MasterNavigatorSpeechAction::animationTriggerName),
            Zunt::Field("marginTime", &MasterNavigatorSpeechAction::marginTime),
            Zunt::Field("isWindowOpen", &MasterNavigatorSpeechAction::isWindowOpen),
            Zunt::Field("isWindowClose", &MasterNavigatorSpeechAction::isWindowClose),
            Zunt::Field("speechActionType", &MasterNavigatorSpeechAction::speechActionType),
            Zunt::Field("audioClipName", &MasterNavigatorSpeechAction::audioClipName),
            Zunt::Field("playerRankVoice", &MasterNavigatorSpeechAction::playerRankVoice),
            Zunt::Field("callRate", &MasterNavigatorSpeechAction::callRate),
            Zunt::Field("isImportantMessage", &MasterNavigatorSpeechAction::isImportantMessage),
            Zunt::Field("playSeconds", &MasterNavigatorSpeechAction::playSeconds),
            Zunt::Field("voiceId", &MasterNavigatorSpeechAction::voiceId));
    }
};

class MasterNavigatorSpeechActionCollection : public Zunt::Master::MasterCollectionBase<MasterNavigatorSpeechActionCollection, MasterNavigatorSpeechAction, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterNavigatorSpeechActionCollection";

    using ActionMap = Zunt::Master::MasterMap<int, MasterNavigatorSpeechAction>;
    /// The table's own map of a speech's actions (action id to action, stored order), or none.
    const ActionMap* GetByNavigatorSpeechId(int navigatorSpeechId) const;

protected:
    void OnLoad() override;

    // Lookups return pointers into this map. Adding another speech does not move existing entries,
    // but a reload clears them, so a pointer must not be kept across one.
    std::unordered_map<int, ActionMap> actionMap;
};

} // namespace ZUNT::VR::Morv
