#pragma once

// A lobby screen's test: the lobby entered and faded in, with a stand-in for
// the lobby's confirm window that records the question a screen asks and
// answers it when the test says so.

#include <functional>
#include <string>
#include <utility>

#include "framework/interaction/ui/UIManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/options/LobbyConfirmQuestion.h"
#include "platform/engine/World.h"
#include "tests/game/lobby/LobbyTestSupport.h"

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

class LobbyScreenFixture : public LobbyFixture {
protected:
    void SetUp() override {
        question.Install(world);
        ASSERT_TRUE(EnterLobby());
        ASSERT_TRUE(FadeIn());
        world.MakeCurrent();
    }
    void Settle(int frames = 45) {
        world.RunFrames(frames);
        world.MakeCurrent();
    }
    ZUNT::VR::Morv::LobbyStateMachine& Machine() { return *ZUNT::VR::Morv::LobbyManager::Instance()->StateMachine(); }
    ZUNT::VR::Morv::LobbyUIManager& Lobby() { return *ZUNT::VR::Morv::LobbyUIManager::Instance(); }
    /// The window taking input now.
    ZUNT::VR::UIGroup* Front() { return ZUNT::VR::UIManager::Instance()->ActiveGroup(); }

    QuestionStandIn question;
};

} // namespace LobbyTest
