#pragma once

#include <string_view>

namespace Engine {
class World;
class SceneObject;
} // namespace Engine

namespace ZUNT::VR::Morv {

class Navigator;
class NavigatorPanel;
class NavigatorWindow;

/// The guide's object tree, built in code:
///
///     <root>                       moved between anchors as a whole
///       <manager object>           the scene's guide manager
///         Navigator                Navigator, Animator, look-at, the silent voice source
///           Face                   face mesh with the mouth blend shape, RealtimeLipsync
///           Rod                    the rod prop (hidden until shown)
///           Gaze                   NavigatorGaze on the gaze layer
///         NavigatorWindow          the balloon: scale tween, billboard
///           NormalBalloon, ImportantBalloon, ImportantMark
///           Panel                  NavigatorPanel and its text
///
/// The fishing guide is registered under FISHING_NAVIGATOR_PATH.
class NavigatorTemplates {
public:
    static constexpr std::string_view FISHING_NAVIGATOR_PATH = "Prefabs/Navigator/FishingNavigator";
    static constexpr std::string_view MOUTH_BLEND_SHAPE = "MouthOpen";
    /// The emote triggers of the character's animator (the master data's trigger names).
    static constexpr std::string_view EMOTES[] = {"Cheer", "Greet", "Happy", "Nod", "Point", "Sad", "Surprise"};

    struct Parts {
        Navigator* navigator = nullptr;
        NavigatorWindow* navigatorWindow = nullptr;
        NavigatorPanel* panel = nullptr;
    };

    static void Register(Engine::World& world);
    /// The character and the balloon under a guide manager's object (built inactive, left inactive).
    static Parts BuildParts(Engine::World& world, Engine::SceneObject& managerObject);
    /// The fishing guide's whole tree, active; its root is returned.
    static Engine::SceneObject* BuildFishingNavigator(Engine::World& world);
};

} // namespace ZUNT::VR::Morv
