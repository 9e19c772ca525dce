#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/ui/BaseInputModule.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace UITest {

/// A canvas element: an object with a rect transform of the given size, centred
/// pivot, placed at pos (its anchored position) inside parent.
inline Engine::SceneObject* Element(Engine::World& world, const std::string& name,
                                    Engine::SceneObject* parent, Engine::Vector2 pos,
                                    Engine::Vector2 size = {100.0f, 100.0f}) {
    Engine::SceneObject* o = world.CreateObject(name, parent);
    auto& rect = Engine::UI::RectTransform::Require(*o);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return o;
}

/// An input module driven by the test: counts its calls and exposes the base's records.
class ScriptedModule : public Engine::UI::BaseInputModule {
public:
    explicit ScriptedModule(std::vector<std::string>* journal = nullptr, std::string label = "module")
        : journal(journal), label(std::move(label)) {}

    std::vector<std::string>* journal;
    std::string label;
    bool wantsActivation = true;
    int processCount = 0;
    bool throwInProcess = false;

    void Process() override {
        ++processCount;
        Note("process");
        if (throwInProcess) throw std::runtime_error("bad input");
    }
    bool ShouldActivateModule() const override {
        return wantsActivation && BaseInputModule::ShouldActivateModule();
    }
    void ActivateModule() override { Note("activate"); }
    void DeactivateModule() override { Note("deactivate"); }

    using BaseInputModule::GetAxisEventData;
    using BaseInputModule::GetBaseEventData;
    using BaseInputModule::HandlePointerExitAndEnter;

private:
    void Note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

/// A world with one event system object carrying a scripted module.
struct EventWorld {
    Engine::World world;
    Engine::SceneObject* systemObject = world.CreateObject("EventSystem");
    Engine::UI::EventSystem* eventSystem = systemObject->AddComponent<Engine::UI::EventSystem>();
    ScriptedModule* module = systemObject->AddComponent<ScriptedModule>();
};

} // namespace UITest
