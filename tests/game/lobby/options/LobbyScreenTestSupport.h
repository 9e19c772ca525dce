#pragma once

// A lobby screen's test: the lobby entered and faded in, and the lobby's
// question window read and answered as the player would.

#include <string>

#include "framework/interaction/ui/UIManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/windows/LobbyConfirmWindow.h"
#include "platform/engine/World.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace LobbyTest {

class LobbyScreenFixture : public LobbyFixture {
protected:
    void SetUp() override {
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

    // --- the question window ----------------------------------------------------------
    ZUNT::VR::Morv::LobbyConfirmWindow& Question() { return *Lobby().confirmWindow; }
    /// Whether a question is in front, taking input.
    bool QuestionUp() { return Front() == &Question() && Question().Interactable(); }
    std::string QuestionText() { return Question().text->text; }
    /// Answers the question in front and lets its window go.
    void Answer(bool yes) {
        if (yes)
            Question().SelectYes();
        else
            Question().SelectNo();
        Settle();
    }
};

} // namespace LobbyTest
