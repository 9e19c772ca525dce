/*
 * Speaks the lobby guide's lines. Each Play operation picks a speech id and goes either straight
 * to PlayLooking or through PlayWithNames, which first rewrites the matching lines of that speech
 * and then calls PlayLooking as well. PlayLooking passes the request to the inherited Play with
 * the camera flag set. Voice clips are looked up by name in the lobby's resource loader, both when
 * a line gets its standard clip and when a name is filled in, so a clip has to be loaded before it
 * is asked for.
 */
#include "game/lobby/LobbyNavigatorManager.h"

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "platform/engine/Format.h"

namespace ZUNT::VR::Morv {

namespace {

/// A clip the lobby loaded; none for "", "0" or one that was not loaded.
std::shared_ptr<Platform::AudioClip> LoadedClip(const std::string& name) {
    // The loader is checked for before it is used, so a request made while there is none yields no
    // clip.
    if (name.empty() || name == "0" || !LobbyResourceLoader::HasInstance()) return nullptr;
    return LobbyResourceLoader::Instance()->GetAudioClip(name);
}

} // namespace

std::vector<int> LobbyNavigatorManager::GetSpeechIdList() {
    std::vector<int> ids;
    // The loop relies on the ids from 10008 to 10040 having no gaps, which gives 33 entries; the
    // seven listed below bring the total to 40. A new id above 10040 has to be added by hand, or
    // it will be missing from the list.
    for (int id = MAP_SELECT_SPEECH_ID; id <= SHOWN_OPTION_SETTING_SPEECH_ID; ++id) ids.push_back(id);
    ids.insert(ids.end(), {AQUARIUM_COUNTER_SELECT_SPEECH_ID, AQUARIUM_OCEAN_SELECT_SPEECH_ID, AQUARIUM_RIVER_SELECT_SPEECH_ID,
                           MYROOM_RANK_SELECT_SPEECH_ID, MYROOM_AVATAR_SELECT_SPEECH_ID, FISHING_AREA_SELECT_SPEECH_ID,
                           SHOP_POINT_SHORTAGE_SPEECH_ID});
    return ids;
}

void LobbyNavigatorManager::AttachAudioClip(NavigatorSpeechAction& speechAction) {
    // The result is assigned even when it is null, so a line whose clip is not loaded ends up
    // without one and does not keep an earlier clip.
    speechAction.voiceAudioClip = LoadedClip(speechAction.GetMasterAudioClipName());
}

// Every request of this class ends here, which makes it the single place to change how the guide
// faces the player. Operations without a callback pass an empty one.
void LobbyNavigatorManager::PlayLooking(int speechId, Callback onFinish) {
    Play(speechId, std::move(onFinish), LOOK_AT_CAMERA_DEFAULT);
}

// Goes through the speech's lines and applies each fill whose type equals the line's type; lines
// of other types stay as they are. If two fills share a type, the later one wins, because each
// starts again from the master text.
void LobbyNavigatorManager::PlayWithNames(int speechId, const std::vector<NameFill>& fills) {
    // An id without a speech skips the rewriting, but the request is still passed on below.
    if (const std::shared_ptr<NavigatorSpeech> speech = GetSpeech(speechId)) {
        for (const auto& action : speech->actionList) {
            // Both the type and the text come from the master record, so a line without one cannot
            // be matched or filled.
            if (!action || !action->masterAction) continue;
            const MasterNavigatorSpeechAction& record = action->MasterAction();
            for (const NameFill& fill : fills) {
                if (record.speechActionType != fill.type) continue;
                // The format is read from the master record and not from the line's current text.
                // After "Carp" has been filled in, the line's own text has lost its placeholder;
                // starting from the record lets a later "Tuna" replace it.
                const std::string format = record.rawText.ToString();
                // A line without a placeholder keeps its text.
                action->rawText = Engine::TryFormat(format, fill.value).value_or(format);
                // The voice is replaced even if the text had no placeholder. A clip name of "" or
                // "0" passes a null clip along with the voice id.
                action->ReplaceVoice(LoadedClip(fill.clipName), fill.voiceId);
            }
        }
    }
    // This has to follow the loop, so that the speech starts with the new text and voice already
    // in place.
    PlayLooking(speechId);
}

void LobbyNavigatorManager::PlayMapSelectShowNavigate() { PlayLooking(MAP_SELECT_SPEECH_ID); }
void LobbyNavigatorManager::PlaySunRiseNavigate() { PlayLooking(SUN_RISE_SPEECH_ID); }
void LobbyNavigatorManager::PlayMoonRiseNavigate() { PlayLooking(MOON_RISE_SPEECH_ID); }
void LobbyNavigatorManager::PlayMultiWaitingNavigate() { PlayLooking(MULTI_WAITING_SPEECH_ID); }
// One of three operations that hand a caller's callback on to Play; the others are the start of
// the fishing result and the unlocking of a region.
void LobbyNavigatorManager::PlayGoToFishingNavigate(Callback onFinish) { PlayLooking(GO_TO_FISHING_SPEECH_ID, std::move(onFinish)); }
void LobbyNavigatorManager::PlayIncompleteFishBookNavigate() { PlayLooking(INCOMPLETE_FISH_BOOK_SPEECH_ID); }

void LobbyNavigatorManager::PlayShowRegionSelectNavigate(const MasterEvent& masterEvent) {
    // Two fills of different types serve one speech: lines typed as region name get the event's
    // name, and lines typed as message get its message.
    PlayWithNames(SELECT_REGION_SPEECH_ID,
                  {{SpeechActionType::EventRegionName, masterEvent.name.ToString(), masterEvent.nameAudioClip.ToString(),
                    masterEvent.nameVoiceId},
                   {SpeechActionType::EventMessage, masterEvent.messageRawText.ToString(),
                    masterEvent.messageAudioClip.ToString(), masterEvent.messageVoiceId}});
}

void LobbyNavigatorManager::PlaySelectRegionNavigate(const MasterEvent& masterEvent) {
    // The same two fills as in PlayShowRegionSelectNavigate, under another speech id; a change to
    // how an event is filled in belongs in both.
    PlayWithNames(FISHING_AREA_SELECT_SPEECH_ID,
                  {{SpeechActionType::EventRegionName, masterEvent.name.ToString(), masterEvent.nameAudioClip.ToString(),
                    masterEvent.nameVoiceId},
                   {SpeechActionType::EventMessage, masterEvent.messageRawText.ToString(),
                    masterEvent.messageAudioClip.ToString(), masterEvent.messageVoiceId}});
}

void LobbyNavigatorManager::PlayFishingResultStartNavigate(Callback onFinish) {
    PlayLooking(FISHING_RESULT_START_SPEECH_ID, std::move(onFinish));
}
void LobbyNavigatorManager::PlayNewFishBookNavigate() { PlayLooking(NEW_FISH_BOOK_SPEECH_ID); }
void LobbyNavigatorManager::PlayUpdateFishBookNavigate() { PlayLooking(UPDATE_FISH_BOOK_SPEECH_ID); }
void LobbyNavigatorManager::PlayCheckLevelUpNavigate() { PlayLooking(CHECK_LEVEL_UP_SPEECH_ID); }
void LobbyNavigatorManager::PlayFinishLevelUpNavigate() { PlayLooking(FINISH_LEVEL_UP_SPEECH_ID); }
void LobbyNavigatorManager::PlayCongratulateLevelUpNavigate() { PlayLooking(CONGRATULATE_LEVEL_UP_SPEECH_ID); }
void LobbyNavigatorManager::PlayUnlockRegionNavigate(Callback onFinish) { PlayLooking(UNLOCK_REGION_SPEECH_ID, std::move(onFinish)); }
void LobbyNavigatorManager::PlayUnlockRodNavigate() { PlayLooking(UNLOCK_ROD_SPEECH_ID); }

void LobbyNavigatorManager::PlayCaughtFishNavigate(const MasterFish& fish) {
    // The fish's own result text is the value put into the line's placeholder, so any wording
    // around the placeholder in the master text remains.
    PlayWithNames(CAUGHT_FISH_SPEECH_ID, {{SpeechActionType::FishingResultMessage, fish.fishingResultText.ToString(),
                                           fish.fishingResultAudioClipName.ToString(), fish.fishingResultVoiceId}});
}

void LobbyNavigatorManager::PlaySelectLibraryNavigate() { PlayLooking(SELECT_LIBRARY_SPEECH_ID); }
void LobbyNavigatorManager::PleySelectOptionSettingNavigate() { PlayLooking(SELECT_OPTION_SETTING_SPEECH_ID); }
void LobbyNavigatorManager::PlayLibraryFishListNavigate() { PlayLooking(SHOW_LIBRARY_SPEECH_ID); }

void LobbyNavigatorManager::PlayFishNameNavigate(const MasterFish& fish) {
    // The fish's name goes only into lines of type FishName; other lines of the speech are played
    // as they stand.
    PlayWithNames(FISH_NAME_SPEECH_ID,
                  {{SpeechActionType::FishName, fish.name.ToString(), fish.nameAudioClipName.ToString(), fish.nameVoiceId}});
}

void LobbyNavigatorManager::PlayLibraryFishModelNavigate() { PlayLooking(SHOW_FISH_MODEL_SPEECH_ID); }
void LobbyNavigatorManager::PleySelectRankNavigate() { PlayLooking(MYROOM_RANK_SELECT_SPEECH_ID); }
void LobbyNavigatorManager::PleySelectAvatarNavigate() { PlayLooking(MYROOM_AVATAR_SELECT_SPEECH_ID); }
void LobbyNavigatorManager::PlayShownOptionSettingNavigate() { PlayLooking(SHOWN_OPTION_SETTING_SPEECH_ID); }

void LobbyNavigatorManager::PlayShopCounterNavigator() { PlayLooking(SHOP_COUNTER_SPEECH_ID); }
void LobbyNavigatorManager::PlayNewItemNavigator() { PlayLooking(NEW_ITEM_SHOP_COUNTER_SPEECH_ID); }
void LobbyNavigatorManager::PlaySelectShopRodNavigator() { PlayLooking(SELECT_SHOP_ROD_SPEECH_ID); }
void LobbyNavigatorManager::PlaySelectShopBaitNavigator() { PlayLooking(SELECT_SHOP_BAIT_SPEECH_ID); }
void LobbyNavigatorManager::PlaySelectShopAvatarNavigator() { PlayLooking(SELECT_SHOP_AVATAR_ITEM_SPEECH_ID); }
void LobbyNavigatorManager::PlayShopRodNavigator() { PlayLooking(ROD_SHOP_SPEECH_ID); }

void LobbyNavigatorManager::PlayConfirmShopRodNavigator(const MasterRod& rod) {
    // Text, clip and voice id are taken from the same rod record, so what is shown and what is
    // spoken name the same rod.
    PlayWithNames(CONFIRM_SHOP_ROD_SPEECH_ID,
                  {{SpeechActionType::RodName, rod.name.ToString(), rod.nameAudioClipName.ToString(), rod.nameVoiceId}});
}

void LobbyNavigatorManager::PlayPurchaseShopRodNavigate() { PlayLooking(PURCHASE_SHOP_ROD_SPEECH_ID); }
void LobbyNavigatorManager::PlayShopBaitNavigator() { PlayLooking(BAIT_SHOP_SPEECH_ID); }

void LobbyNavigatorManager::PlayConfirmShopBaitNavigator(const MasterBait& bait) {
    // Works like the rod confirmation, but the lines must be of type BaitName to be filled.
    PlayWithNames(CONFIRM_SHOP_BAIT_SPEECH_ID,
                  {{SpeechActionType::BaitName, bait.name.ToString(), bait.nameAudioClipName.ToString(), bait.nameVoiceId}});
}

void LobbyNavigatorManager::PlayPurchaseShopBaitNavigate() { PlayLooking(PURCHASE_SHOP_BAIT_SPEECH_ID); }
void LobbyNavigatorManager::PlayShopShotageNavigator() { PlayLooking(SHOP_POINT_SHORTAGE_SPEECH_ID); }
// The ids of the aquarium lines lie beyond the unbroken range, so GetSpeechIdList has to name them
// one by one.
void LobbyNavigatorManager::PlayAquariumCounterNavigate() { PlayLooking(AQUARIUM_COUNTER_SELECT_SPEECH_ID); }
void LobbyNavigatorManager::PlaySelectAquariumOceanNavigate() { PlayLooking(AQUARIUM_OCEAN_SELECT_SPEECH_ID); }
void LobbyNavigatorManager::PlaySelectAquariumRiverNavigate() { PlayLooking(AQUARIUM_RIVER_SELECT_SPEECH_ID); }

} // namespace ZUNT::VR::Morv
