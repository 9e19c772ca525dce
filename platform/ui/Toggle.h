#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI {

/// An on/off control. Clicking or submitting it while active and interactable
/// flips it; onValueChanged hears every change of isOn except the silent one.
/// Its graphic (the check mark) is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    UIEvent<bool> onValueChanged;

    /// The check mark.
    Graphic* GetGraphic() const { return graphic.Get(); }
    void SetGraphic(Graphic* value);

    bool IsOn() const { return isOn; }
    /// Tells onValueChanged when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnActivated() override;

private:
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);

    Ref<Graphic> graphic;
    bool isOn = false;
};

} // namespace Engine::UI
