#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/masterdata/MasterNavigatorSpeechActionCollection.h"
#include "game/foundation/masterdata/MasterNavigatorSpeechCollection.h"
#include "game/guidance/navigator/Navigator.h"
#include "game/guidance/navigator/NavigatorPanel.h"
#include "game/guidance/navigator/NavigatorSpeech.h"
#include "game/guidance/navigator/NavigatorWindow.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

/// The guide of one scene: builds every speech the scene uses once, in the
/// scene's opening pass, and plays one speech at a time on request.
///
/// Every request's completion callback runs exactly once: at the end of its
/// speech, when a later request interrupts it, or at once when the request is
/// not played (no such speech, an uninterruptible speech playing, or its call
/// rate roll lost). A callback is taken out before it is called, and a Play
/// made while another Play is being handled (from a callback it runs) waits
/// until that one is done, so two speeches never run at once and no callback
/// is lost or called twice.
template <class T>
class NavigatorManagerBase : public SingletonComponent<T> {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<NavigatorPanel> panel;
    Engine::Ref<NavigatorWindow> navigatorWindow;
    Engine::Ref<Navigator> navigator;

    // --- state ----------------------------------------------------------------
    std::map<int, std::shared_ptr<NavigatorSpeech>> speechMap;
    std::vector<int> speechIdList;
    std::shared_ptr<NavigatorSpeech> currentSpeech;
    Engine::RoutineHandle currentSpeechRoutine;
    Callback onFinishedPlay;

    /// The ids of every speech the scene may play (GetSpeechIdList, asked once).
    virtual const std::vector<int>& SpeechIdList() {
        if (!speechIdListMade) {
            speechIdList = GetSpeechIdList();
            speechIdListMade = true;
        }
        return speechIdList;
    }

    /// Plays a speech; onFinished (may be none) runs exactly once (see the class comment).
    virtual void Play(int speechId, Callback onFinished = {}, bool lookAtCamera = false) {
        if (handlingPlay) {
            pendingPlays.push_back({speechId, std::move(onFinished), lookAtCamera});
            return;
        }
        handlingPlay = true;
        PlayNow(speechId, std::move(onFinished), lookAtCamera);
        while (!pendingPlays.empty()) {
            PendingPlay next = std::move(pendingPlays.front());
            pendingPlays.pop_front();
            PlayNow(next.speechId, std::move(next.onFinished), next.lookAtCamera);
        }
        handlingPlay = false;
    }

    /// Per-frame aiming of the character; nothing here.
    virtual void AimTarget() {}
    /// Gives the action the preloaded clip its record names.
    virtual void AttachAudioClip(NavigatorSpeechAction& speechAction) = 0;
    /// The ids of every speech the scene may play.
    virtual std::vector<int> GetSpeechIdList() = 0;

    /// Run once by the scene's start-up, after the voice clips are loaded.
    void Initialize() {
        if (NavigatorPanel* p = panel.Get()) p->SetImportantMessage("");
        if (Navigator* n = navigator.Get()) n->Initialize();
        CloseWindow();
        CreateUseSpeech();
    }

    void CreateUseSpeech() {
        for (int id : SpeechIdList()) {
            if (!MasterNavigatorSpeechCollection::Get(id)) {
                DEBUG_LOG_ERROR("Navigator speech {0} is not in the master data", id);
                continue;
            }
            CreateSpeech(id);
        }
    }

    std::shared_ptr<NavigatorSpeech> CreateSpeech(int speechId) {
        if (auto it = speechMap.find(speechId); it != speechMap.end()) return it->second;
        auto speech = std::make_shared<NavigatorSpeech>();
        speech->Initialize(this->GetWorld(), MasterNavigatorSpeechCollection::Get(speechId), navigator.Get(),
                           navigatorWindow.Get(), panel.Get());
        speechMap[speechId] = speech;
        CreateSpeechActions(speechId, *speech);
        return speech;
    }

    void CreateSpeechActions(int speechId, NavigatorSpeech& speech) {
        std::vector<std::shared_ptr<NavigatorSpeechAction>> actions;
        auto table = MasterNavigatorSpeechActionCollection::Instance();
        if (const auto* records = table ? table->GetByNavigatorSpeechId(speechId) : nullptr) {
            for (const auto& [id, record] : *records) {
                auto action = std::make_shared<NavigatorSpeechAction>();
                action->Initialize(record, record->voiceId, record->rawText.ToString());
                AttachAudioClip(*action);
                actions.push_back(std::move(action));
            }
        }
        if (actions.empty()) DEBUG_LOG_ERROR("Navigator speech {0} has no actions", speechId);
        speech.actionList = std::move(actions);
    }

    /// The voice clips of every speech of SpeechIdList, each once, without "" and "0", in first-seen order.
    std::vector<std::string> GetUseAudioClipNameList() {
        std::vector<std::string> names;
        std::unordered_set<std::string> seen;
        auto table = MasterNavigatorSpeechActionCollection::Instance();
        if (!table) return names;
        for (int id : SpeechIdList()) {
            const auto* records = table->GetByNavigatorSpeechId(id);
            if (!records) continue;
            for (const auto& [actionId, record] : *records) {
                std::string name = record->audioClipName.ToString();
                if (name.empty() || name == "0" || !seen.insert(name).second) continue;
                names.push_back(std::move(name));
            }
        }
        return names;
    }

    std::shared_ptr<NavigatorSpeech> GetSpeech(int speechId) const {
        auto it = speechMap.find(speechId);
        return it == speechMap.end() ? nullptr : it->second;
    }
    std::shared_ptr<NavigatorSpeech> GetCurrentSpeech() const { return currentSpeech; }
    bool IsSpeaking() const {
        const Navigator* n = navigator.Get();
        return n && n->IsSpeaking();
    }
    NavigatorWindow* GetNavigatorWindow() const { return navigatorWindow.Get(); }
    void ShowRod() {
        if (Navigator* n = navigator.Get()) n->ShowRod();
    }
    void HideRod() {
        if (Navigator* n = navigator.Get()) n->HideRod();
    }
    /// Plays the balloon's closing tween, then onFinish.
    void CloseWindow(Callback onFinish = {}) {
        if (NavigatorWindow* window = navigatorWindow.Get()) window->Hide(std::move(onFinish));
        else if (onFinish) onFinish();
    }

    /// The end of the current request: look-at stopped, the request cleared, its callback run.
    void OnFinishSpeechAction() {
        if (Navigator* n = navigator.Get()) n->StopLookAt();
        currentSpeech.reset();
        currentSpeechRoutine = Engine::RoutineHandle();
        Callback finished = std::exchange(onFinishedPlay, nullptr);
        if (finished) finished();
    }

protected:
    void Tick() override { AimTarget(); }

private:
    struct PendingPlay {
        int speechId;
        Callback onFinished;
        bool lookAtCamera;
    };

    void PlayNow(int speechId, Callback onFinished, bool lookAtCamera) {
        std::shared_ptr<NavigatorSpeech> speech = GetSpeech(speechId);
        const bool refused = !speech || (currentSpeech && !currentSpeech->IsForce()) ||
                             this->GetWorld().random.Range(0, 100) >= speech->MasterSpeech().callRate;
        if (refused) {
            if (onFinished) onFinished();
            return;
        }
        if (currentSpeech) {
            this->StopRoutine(currentSpeechRoutine);
            if (Navigator* n = navigator.Get()) n->Quiet();
            OnFinishSpeechAction();
        }
        if (lookAtCamera)
            if (Navigator* n = navigator.Get()) n->LookAtCamera();
        onFinishedPlay = std::move(onFinished);
        currentSpeech = speech;
        currentSpeechRoutine = this->StartRoutine(speech->Show([self = Engine::Ref<T>(static_cast<T*>(this))] {
            if (self) self->OnFinishSpeechAction();
        }));
    }

    bool speechIdListMade = false;
    bool handlingPlay = false;
    std::deque<PendingPlay> pendingPlays;
};

} // namespace ZUNT::VR::Morv
