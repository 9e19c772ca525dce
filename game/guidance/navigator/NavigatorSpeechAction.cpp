/*
 * Fills and revoices one line's working copy. Initialize leaves voiceAudioClip alone, so the clip
 * is attached separately; ReplaceVoice swaps clip and voiceId together, keeping the mouth matched
 * to the voice heard, and does not touch the text.
 */
#include "game/guidance/navigator/NavigatorSpeechAction.h"

#include <utility>

namespace ZUNT::VR::Morv {

void NavigatorSpeechAction::Initialize(std::shared_ptr<const MasterNavigatorSpeechAction> action, std::string voice,
                                       std::string text) {
    masterAction = std::move(action);
    voiceId = std::move(voice);
    rawText = std::move(text);
}

std::string NavigatorSpeechAction::GetMasterAudioClipName() const {
    return masterAction ? masterAction->audioClipName.ToString() : std::string();
}

void NavigatorSpeechAction::ReplaceVoice(std::shared_ptr<Platform::AudioClip> clip, std::string voice) {
    voiceAudioClip = std::move(clip);
    voiceId = std::move(voice);
}

} // namespace ZUNT::VR::Morv
