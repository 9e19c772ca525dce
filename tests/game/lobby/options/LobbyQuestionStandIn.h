#pragma once

// Stands in for the lobby's confirm window: records the question a screen
// asks and answers it when the test says so.

#include <functional>
#include <string>
#include <utility>

#include "game/lobby/options/LobbyConfirmQuestion.h"
#include "platform/engine/World.h"

namespace LobbyTest {

struct QuestionStandIn {
    using Callback = std::function<void()>;

    /// The question shown now; empty when none is up.
    std::string text;
    bool open = false;
    int asked = 0;
    int closed = 0;
    Callback yes;
    Callback no;

    void Install(Engine::World& world) {
        ZUNT::VR::Morv::LobbyConfirmQuestion::Asker& asker = ZUNT::VR::Morv::LobbyConfirmQuestion::Of(world);
        asker.ask = [this](const std::string& question, Callback onYes, Callback onNo) {
            text = question;
            open = true;
            ++asked;
            yes = std::move(onYes);
            no = std::move(onNo);
        };
        asker.close = [this] {
            open = false;
            text.clear();
            ++closed;
        };
    }
    /// Answers once, as the window does.
    void Answer(bool sayYes) {
        Callback chosen = sayYes ? std::exchange(yes, nullptr) : std::exchange(no, nullptr);
        yes = nullptr;
        no = nullptr;
        if (chosen) chosen();
    }
};

} // namespace LobbyTest
