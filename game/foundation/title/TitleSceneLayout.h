#pragma once

#include "platform/engine/MathTypes.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The title scene as authored: where its windows stand, what their labels
/// say (interface string ids) and which pictures and sounds they use.
namespace TitleSceneLayout {

// Interface strings of the title's labels.
inline constexpr int AGREEMENT_MESSAGE_TEXT_ID = 101002;
inline constexpr int ACCEPT_TEXT_ID = 101000;
inline constexpr int REJECT_TEXT_ID = 101001;
inline constexpr int CONTROLLER_STANDBY_TEXT_ID = 101003;
inline constexpr int NOTICE_BACK_HINT_TEXT_ID = 101004;

/// The localised pictures below "LocalizedImages/", {0} being the language folder.
inline constexpr const char* SPLASH_IMAGE = "{0}/Title/Splash";
inline constexpr const char* CONTROLLER_STANDBY_IMAGE = "{0}/Title/ControllerStandby";
inline constexpr const char* ENGLISH_LOGO_SPRITE = "Images/Title/TitleLogoEnglish";
inline constexpr const char* JAPANESE_LOGO_SPRITE = "Images/Title/TitleLogoJapanese";

/// The windows stand this far ahead of the camera anchor, their centre at this height.
inline constexpr float WINDOW_DISTANCE = 2.0f;
inline constexpr float WINDOW_HEIGHT = 1.0f;
/// Where the agreement's buttons sit on the window (metres from its centre), and their size.
inline const Engine::Vector3 TERMS_OF_SERVICE_BUTTON{-0.3f, -0.05f, 0.0f};
inline const Engine::Vector3 PRIVACY_POLICY_BUTTON{0.3f, -0.05f, 0.0f};
inline const Engine::Vector3 ACCEPT_BUTTON{-0.3f, -0.35f, 0.0f};
inline const Engine::Vector3 REJECT_BUTTON{0.3f, -0.35f, 0.0f};
inline const Engine::Vector2 BUTTON_SIZE{0.5f, 0.2f};
/// Seconds of the windows' show and hide animations.
inline constexpr float WINDOW_TWEEN_SECS = 0.25f;

/// Builds the scene "Title" into the world.
void Build(Engine::World& world);

} // namespace TitleSceneLayout

} // namespace ZUNT::VR::Morv
