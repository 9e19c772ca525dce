/*
 * Plays one speech as a routine that walks its steps in order. For each step Show draws a line by
 * weight, waits for the balloon to settle and open and for the previous voice to end, then starts
 * the emote and the voice and types the text alongside them. Character, balloon and panel are
 * fetched again after each wait, and a missing one just skips its part. Initialize must have run
 * and actionList must be filled before Show.
 */
#include "game/guidance/navigator/NavigatorSpeech.h"

#include <algorithm>
#include <utility>

#include "game/guidance/navigator/Navigator.h"
#include "game/guidance/navigator/NavigatorPanel.h"
#include "game/guidance/navigator/NavigatorWindow.h"
#include "platform/engine/Format.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void NavigatorSpeech::Initialize(Engine::World& w, std::shared_ptr<const MasterNavigatorSpeech> speech,
                                 Navigator* character, NavigatorWindow* window, NavigatorPanel* textPanel) {
    world = &w;
    masterSpeech = std::move(speech);
    navigator = character;
    navigatorWindow = window;
    panel = textPanel;
}

// Walks the step's lines adding up their call rates and takes the first whose running sum exceeds
// the roll. With rates 30 and 50, a roll of 29 takes the first, 30 to 79 the second, and 80 or
// more none, so rates adding up to less than 100 leave a chance that the step is skipped.
std::shared_ptr<NavigatorSpeechAction> NavigatorSpeech::LotterySpeakAction(int actionIndex) {
    const int roll = world ? world->random.Range(0, 100) : 0;
    int sum = 0;
    for (const auto& action : actionList) {
        if (action->MasterAction().speechIndex != actionIndex) continue;
        sum += action->MasterAction().callRate;
        if (sum > roll) return action;
    }
    return nullptr;
}

void NavigatorSpeech::SetNomarlMessage(const std::string& message) {
    if (NavigatorPanel* p = panel.Get()) p->SetNormalMessage(message);
}

void NavigatorSpeech::SetImportantMessage(const std::string& message) {
    if (NavigatorPanel* p = panel.Get()) p->SetImportantMessage(message);
}

float NavigatorSpeech::SecondsPerCharacter(float playSeconds, size_t characterCount) {
    if (characterCount == 0) return 0.0f;
    return std::min(playSeconds / static_cast<float>(characterCount), MAX_SECONDS_PER_CHARACTER);
}

std::vector<std::string> NavigatorSpeech::SplitCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length, so 0xE3 starts a three-byte character. A stray byte
        // counts as one, which keeps the loop advancing, and the clamp below stops a cut-off last
        // character from reaching past the end.
        size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
        length = std::min(length, text.size() - at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

bool NavigatorSpeech::IsWhiteSpace(const std::string& c) {
    // ASCII blanks and line breaks, the no-break space and the ideographic space of Japanese lines.
    return c == " " || c == "\t" || c == "\n" || c == "\r" || c == "\v" || c == "\f" || c == "\u00A0" ||
           c == "\u3000";
}

Engine::Routine NavigatorSpeech::TypeText(std::string text, float playSeconds, bool important) {
    const std::vector<std::string> characters = SplitCharacters(text);
    const float secondsPerCharacter = SecondsPerCharacter(playSeconds, characters.size());
    std::string shown;
    for (size_t k = 0; k < characters.size(); ++k) {
        shown += characters[k];
        // A blank costs no wait and appears together with the next visible character, though it
        // was counted in the pace, so lines with blanks finish sooner.
        if (IsWhiteSpace(characters[k])) continue;
        // The untyped rest stays in the message, fully transparent, so the line keeps its final
        // layout instead of rewrapping as it grows.
        const std::string rest = text.substr(shown.size());
        const std::string message =
            shown + Engine::TryFormat(HIDDEN_TEXT_FORMAT, rest).value_or("<color=#00000000>" + rest + "</color>");
        if (important) SetImportantMessage(message);
        else SetNomarlMessage(message);
        co_await Engine::WaitForSeconds{secondsPerCharacter};
    }
}

Engine::Routine NavigatorSpeech::Show(Callback onFinished) {
    // Even a speech without steps ends a frame after its start, so its callback cannot run before
    // the manager has stored the routine's handle.
    co_await Engine::NextFrame{};
    onFinish = std::move(onFinished);
    // Relies on actionList being ordered by speechIndex: indexes 0, 0, 1, 2 give steps 0 to 2. A
    // gap in the numbering draws nothing and is passed over.
    const int lastStep = actionList.empty() ? -1 : actionList.back()->MasterAction().speechIndex;
    bool spoke = false;
    for (int step = 0; step <= lastStep; ++step) {
        currentAction = LotterySpeakAction(step);
        if (!currentAction) continue;
        const std::shared_ptr<NavigatorSpeechAction> action = currentAction;
        const MasterNavigatorSpeechAction& record = action->MasterAction();
        spoke = true;

        if (NavigatorPanel* p = panel.Get()) {
            p->Show();
            p->ClearMessage();
        }
        // Must be set before the window is asked to open, because the callback given to Show
        // clears it and the loop below waits for that.
        isWindowClose = true;
        if (NavigatorWindow* window = navigatorWindow.Get()) window->StopWindowAnimation();
        // Plain frame loops: a waiting object holding a lambda, made inside co_await, is not safe on every compiler.
        while (navigatorWindow && navigatorWindow->IsAnimateWidndow()) co_await Engine::NextFrame{};

        // Copied before the waits that follow, so a script rewriting the action meanwhile does not
        // change the line in progress.
        const std::string text = action->rawText;
        const std::shared_ptr<Platform::AudioClip> clip = action->voiceAudioClip;
        const std::string voiceId = action->voiceId;
        if (NavigatorWindow* window = navigatorWindow.Get()) {
            if (record.isImportantMessage) window->ShowImportantMark();
            else window->HideImportantMark();
        }

        NavigatorWindow* window = navigatorWindow.Get();
        if (record.isWindowOpen && window) {
            window->Show([self = weak_from_this()] {
                if (auto speech = self.lock()) speech->OnShownWindow();
            });
        } else {
            isWindowClose = false;
        }
        while (isWindowClose) co_await Engine::NextFrame{};

        // Quiet only requests the stop; isSpeaking falls with the voice's end report, so the new
        // voice has to wait for it.
        if (Navigator* character = navigator.Get()) character->Quiet();
        while (navigator && navigator->IsSpeaking()) co_await Engine::NextFrame{};

        if (record.delayTime > 0.0f) co_await Engine::WaitForSeconds{record.delayTime};

        if (Navigator* character = navigator.Get()) {
            if (!record.animationTriggerName.empty()) character->Emote(record.animationTriggerName);
            if (clip) character->Speak(clip, voiceId);
        }

        co_await TypeText(text, record.playSeconds, record.isImportantMessage);

        while (navigator && navigator->IsSpeaking()) co_await Engine::NextFrame{};

        if (record.marginTime > 0.0f) co_await Engine::WaitForSeconds{record.marginTime};

        if (record.isWindowClose) {
            if (NavigatorPanel* p = panel.Get()) p->ClearMessage();
            if (NavigatorWindow* w = navigatorWindow.Get()) w->Hide();
        }
    }
    if (spoke)
        if (Navigator* character = navigator.Get()) character->EmoteIdle();
    // Taken before the call: the callback may start this very speech again.
    Callback finished = std::exchange(onFinish, nullptr);
    if (finished) finished();
}

} // namespace ZUNT::VR::Morv
