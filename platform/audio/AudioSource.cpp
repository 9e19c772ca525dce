/*
 * Works out a clip's position from the world's unscaled clock, so no per-frame step has to advance
 * it. While playing is set the position is the clock minus startTime; otherwise it is the stored
 * position, and Play and Pause convert one into the other. Losing activation rewinds the clip.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"

namespace Platform {

void AudioSource::SetVolume(float value) {
    volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

double AudioSource::Now() const {
    return GetWorld().time.unscaledTime;
}

double AudioSource::Elapsed() const {
    return playing ? Now() - startTime : position;
}

void AudioSource::Play() {
    if (!clip) return;
    // A second Play restarts; after Pause or SetTime it goes on from there.
    startTime = Now() - (playing ? 0.0 : position);
    position = 0.0f;
    playing = true;
}

void AudioSource::Stop() {
    playing = false;
    position = 0.0f;
}

void AudioSource::Pause() {
    if (!playing) return;
    // Read before playing is cleared, since Elapsed switches to the old position afterwards. With
    // startTime 10, pausing a longer clip at 12 stores 2.
    position = Time();
    playing = false;
}

bool AudioSource::IsPlaying() const {
    if (!playing || !clip) return false;
    return loop || Elapsed() < clip->Length();
}

float AudioSource::Time() const {
    if (!clip) return 0.0f;
    const double length = clip->Length();
    const double elapsed = Elapsed();
    if (length <= 0.0) return 0.0f;
    if (loop) return static_cast<float>(std::fmod(elapsed, length));
    return static_cast<float>(std::min(elapsed, length));
}

void AudioSource::SetTime(float seconds) {
    const float t = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    if (playing)
        startTime = Now() - t;
    else
        position = t;
}

void AudioSource::OnActivated() {
    if (playOnActivate) Play();
}

void AudioSource::OnDeactivated() {
    Stop();
}

} // namespace Platform
