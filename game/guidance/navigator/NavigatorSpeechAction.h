#pragma once

#include <memory>
#include <string>

#include "game/foundation/masterdata/MasterNavigatorSpeechActionCollection.h"
#include "platform/audio/AudioClip.h"

namespace ZUNT::VR::Morv {

/// One candidate line of one step of a speech: a working copy of its record
/// that scripts may rewrite (a name put in, another voice) before a play.
class NavigatorSpeechAction {
public:
    std::shared_ptr<const MasterNavigatorSpeechAction> masterAction;
    /// The line, in the language of the moment it was built or rewritten.
    std::string rawText;
    /// The sound event that speaks the line.
    std::string voiceId;
    /// Drives the lip sync only; none plays the line without voice.
    std::shared_ptr<Platform::AudioClip> voiceAudioClip;

    void Initialize(std::shared_ptr<const MasterNavigatorSpeechAction> action, std::string voice, std::string text);

    const MasterNavigatorSpeechAction& MasterAction() const { return *masterAction; }
    const std::string& VoiceId() const { return voiceId; }
    /// The record's clip name in the current language ("" or "0" for none).
    std::string GetMasterAudioClipName() const;
    void ReplaceVoice(std::shared_ptr<Platform::AudioClip> clip, std::string voice);
};

} // namespace ZUNT::VR::Morv
