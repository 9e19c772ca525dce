#pragma once

#include "platform/engine/Routine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI {

/// A control that runs onClick when it is clicked or submitted while active
/// and interactable. A submit also shows the pressed state for the fade
/// duration (unscaled), then the state the button is in by then.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    /// Runs onClick when active and interactable.
    void Press();

private:
    Routine FinishSubmit();
    RoutineHandle submitRoutine;
};

} // namespace Engine::UI
