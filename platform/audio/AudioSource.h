#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace Platform {

/// Plays a clip on its object. Headless: nothing is heard, but the playback
/// position and playing state run on the unscaled clock as they would.
/// Disabling the source or its object stops it.
class AudioSource : public Engine::Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnActivate = false;

    float Volume() const { return volume; }
    /// Clamped to 0..1.
    void SetVolume(float value);

    /// From the start (or the position set with SetTime); nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    bool IsPlaying() const;
    /// Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    double Now() const;
    double Elapsed() const;

    float volume = 1.0f;
    bool playing = false;
    double startTime = 0.0; // unscaled clock at the clip's position 0
    float position = 0.0f;  // while stopped or paused
};

} // namespace Platform
