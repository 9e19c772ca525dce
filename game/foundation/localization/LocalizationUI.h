#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The base of the components that put the current language into a scene's
/// interface, one on each localised label or image. The interface is authored
/// in Japanese with one font; a scene's dark opening runs ReplaceRoutine over
/// each root of its interface: the labels' fonts are swapped for the
/// language's fonts first, then every component below the root fills in its
/// text or image.
class LocalizationUI : public Engine::Component {
public:
    static constexpr std::string_view RESOURCE_PATH_ZUNT_FONTS = "Fonts/";
    /// The font the interface is authored with.
    static constexpr std::string_view DEFAULT_FONT_NAME = "FOT-YURUKASTD-UB";
    /// Font assignments per frame, less one: the counter is tested after each
    /// assignment and the pass waits a frame when it falls below 0.
    static constexpr int MAX_REPLACE_COUNT = 50;

    /// Per language (stored option value), authored font name to the font used in that language.
    static const std::map<int, std::map<std::string, std::string, std::less<>>>& fontDic();

    /// The whole pass over node and everything below it, inactive objects
    /// included: fonts, then data. forceUpdateFont also swaps fonts in
    /// Japanese (the game always passes false). A null node ends at once.
    static Engine::Routine ReplaceRoutine(Engine::Ref<Engine::SceneObject> node, bool forceUpdateFont);
    /// The font half: every label's font for the language, loaded once per distinct font.
    static Engine::Routine ReplaceFontRoutine(Engine::Ref<Engine::SceneObject> node, bool forceUpdateFont);
    /// The data half: each component's own replacement, in hierarchy order.
    static Engine::Routine ReplaceDataRoutine(Engine::Ref<Engine::SceneObject> node);

    /// The font folder of a language: "Fonts/<folder>/", English reading the Japanese folder.
    static std::string FontFolder(int language);

    /// This component's own replacement; it may resume on later frames.
    virtual Engine::Routine ReplaceRoutine() = 0;
};

} // namespace ZUNT::VR::Morv
