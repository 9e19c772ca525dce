#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/masterdata/MasterNavigatorSpeechCollection.h"
#include "game/guidance/navigator/NavigatorSpeechAction.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

class Navigator;
class NavigatorPanel;
class NavigatorWindow;

/// One numbered speech: its steps, each drawn from its weighted lines, shown
/// with the balloon, an emote, the voice and typed text.
class NavigatorSpeech : public std::enable_shared_from_this<NavigatorSpeech> {
public:
    using Callback = std::function<void()>;
    /// A line never types slower than this many seconds a character.
    static constexpr float MAX_SECONDS_PER_CHARACTER = 0.05f;
    /// The rest of a line still to be typed is laid out, invisible, in this.
    static constexpr const char* HIDDEN_TEXT_FORMAT = "<color=#00000000>{0}</color>";

    std::shared_ptr<const MasterNavigatorSpeech> masterSpeech;
    std::vector<std::shared_ptr<NavigatorSpeechAction>> actionList;
    Engine::Ref<Navigator> navigator;
    Engine::Ref<NavigatorWindow> navigatorWindow;
    Engine::Ref<NavigatorPanel> panel;
    /// The line being shown.
    std::shared_ptr<NavigatorSpeechAction> currentAction;
    /// Called by the running routine at its end.
    Callback onFinish;
    /// From the start of a step until the balloon has opened for it.
    bool isWindowClose = false;

    void Initialize(Engine::World& world, std::shared_ptr<const MasterNavigatorSpeech> speech, Navigator* character,
                    NavigatorWindow* window, NavigatorPanel* textPanel);

    const MasterNavigatorSpeech& MasterSpeech() const { return *masterSpeech; }
    const std::shared_ptr<NavigatorSpeechAction>& CurrentStep() const { return currentAction; }
    bool IsForce() const { return masterSpeech && masterSpeech->isForce; }

    /// The speech, step by step; calls onFinished at its end (not when it is stopped).
    Engine::Routine Show(Callback onFinished);
    /// Draws one line of step actionIndex by the lines' weights; none when the roll passes them all.
    std::shared_ptr<NavigatorSpeechAction> LotterySpeakAction(int actionIndex);
    void SetNomarlMessage(const std::string& message);
    void SetImportantMessage(const std::string& message);
    void OnShownWindow() { isWindowClose = false; }

    /// Seconds per character of a line of that many characters typed over playSeconds.
    static float SecondsPerCharacter(float playSeconds, size_t characterCount);
    /// A text cut into its UTF-8 characters.
    static std::vector<std::string> SplitCharacters(const std::string& text);
    static bool IsWhiteSpace(const std::string& character);

private:
    Engine::Routine TypeText(std::string text, float playSeconds, bool important);

    Engine::World* world = nullptr;
};

} // namespace ZUNT::VR::Morv
