#pragma once

#include <array>
#include <string_view>

#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// Game-wide constants.
struct MorvConstants {
    // Tutorial progress (PlayerData::TutorialStep).
    static constexpr int TUTORIAL_TELEPORT_STEP_1 = 1000;
    static constexpr int TUTORIAL_TELEPORT_STEP_2 = 1001;
    static constexpr int TUTORIAL_TELEPORT_STEP_3 = 1002;
    static constexpr int TUTORIAL_TELEPORT_STEP_4 = 1003;
    static constexpr int TUTORIAL_TELEPORT_STEP_5 = 1004;
    static constexpr int TUTORIAL_FISHING_STEP_1 = 2000;
    static constexpr int TUTORIAL_FISHING_STEP_2 = 2001;
    static constexpr int TUTORIAL_FISHING_STEP_3 = 2002;
    static constexpr int TUTORIAL_FISHING_STEP_4 = 2003;
    static constexpr int TUTORIAL_BACK_TO_LOBBY_STEP = 3000;
    static constexpr int TUTORIAL_FINISH = 4000;

    /// Seconds a button is held before it counts as a long press.
    static constexpr float BUTTON_LONG_PRESS_TIME = 0.3f;

    /// The bait made active when the player's bait runs out, and the tutorial's bait.
    static constexpr int DEFAULT_BAIT_ID = 1001;
    /// The tutorial's rod.
    static constexpr int DEFAULT_ROD_ID = 10000;

    static constexpr int MAX_FISH_GRADE = 4;
    static constexpr int MAX_FISH_RANK = 5;
    /// Turns a length scale into an integer competition score.
    static constexpr int COMPEITION_SCORE_DIGIT_UP_FLOAT_TO_INT = 10000;

    /// The colour of each seat of a match, RGB out of 255.
    static constexpr std::array<std::array<int, 3>, 6> PLAYER_COLOR_DICTIONARY = {{
        {210, 86, 157}, {237, 168, 29}, {43, 189, 223}, {33, 84, 187}, {39, 113, 41}, {173, 49, 49},
    }};
    static constexpr int PLAYER_COLOR_COUNT = static_cast<int>(PLAYER_COLOR_DICTIONARY.size());
    /// The seat's colour as an opaque engine colour; white for a seat outside 0 to 5.
    static Engine::Color PlayerColor(int seatIndex) {
        if (seatIndex < 0 || seatIndex >= PLAYER_COLOR_COUNT) return Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        const auto& c = PLAYER_COLOR_DICTIONARY[static_cast<size_t>(seatIndex)];
        return Engine::Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
    }

    // Room player properties and their status values.
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY = "FishingIndex";
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_STATUS_KEY = "Status";
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_LEVEK_KEY = "Level";
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_AVATAR_SETTINGS = "Avatar Settings";
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_JOINED_ROOM_STATUS = "Joined Room";
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_STARTED_LOBBY_TALK_STATUS = "Started Lobby Talk";
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_ENTERED_FISHING_SCENE_STATUS = "Entered Fishing Scene";
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_STARTED_FISHING_TUTORIAL_STATUS = "Started Fishing Tutorial";
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_STARTED_FISHING_STATUS = "Started Fishing";
    static constexpr std::string_view PLAYER_CUSTOMPROPERTY_FINISHED_FISHING_STATUS = "Finished Fishing";
    /// Room property: the matching type.
    static constexpr std::string_view ROOM_CUSTOMPROPERTY_TYPE_KEY = "Type";
};

} // namespace ZUNT::VR::Morv
