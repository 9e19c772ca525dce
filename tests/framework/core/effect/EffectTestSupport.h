#pragma once

// Small effect kinds and side events whose state the tests decide, and the
// world set-up the effect tests share.

#include <string>
#include <utility>
#include <vector>

#include "framework/core/effect/EffectComponent.h"
#include "framework/core/effect/EffectEvent.h"
#include "framework/core/effect/EffectManager.h"
#include "platform/engine/Message.h"
#include "platform/engine/World.h"

namespace EffectTesting {

using Journal = std::vector<std::string>;

/// An effect kind that plays until the test (or its Stop) says otherwise.
struct FakeEffect : ZUNT::VR::EffectComponent {
    explicit FakeEffect(Journal* journal = nullptr, std::string tag = {}) : journal(journal), tag(std::move(tag)) {}
    Journal* journal;
    /// Written before each line when set.
    std::string tag;
    bool playing = false;
    /// Still playing for a while after Stop, as particles that live on.
    bool windsDown = false;
    int plays = 0;
    int stops = 0;
    int initializations = 0;

    void Play() override {
        ++plays;
        playing = true;
        Write("play");
    }
    void Stop() override {
        ++stops;
        playing = windsDown;
        Write("stop");
    }
    void Initialize() override { ++initializations; }
    bool IsPlaying() override { return playing; }

    void Write(const std::string& line) {
        if (journal) journal->push_back(tag.empty() ? line : tag + "." + line);
    }
};

/// A side event that is done when the test says so.
struct FakeEvent : ZUNT::VR::EffectEvent {
    FakeEvent(std::string tag, Trigger trigger, bool wait, Journal* journal) : tag(std::move(tag)), journal(journal) {
        eventTrigger = trigger;
        requiresWaitOnStop = wait;
    }
    std::string tag;
    Journal* journal;
    bool done = true;
    int executions = 0;

    bool IsDone() const override { return done; }
    void OnExecute() override {
        ++executions;
        if (journal) journal->push_back(tag + ".execute");
    }
    void OnResetState() override {
        if (journal) journal->push_back(tag + ".reset");
    }
};

/// A receiver for bound finish callbacks.
struct Receiver : Engine::Component {};

/// Records the AnimationEvent messages that reach its object.
struct AnimationEventListener : Engine::Component {
    std::vector<std::string> received;
    void OnCreate() override {
        HandleMessage("AnimationEvent", [this](const Engine::MessageArg& arg) { received.push_back(Engine::MessageText(arg)); });
    }
};

} // namespace EffectTesting
