#pragma once

#include <exception>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

/// Dispatch of UI events to the handler interfaces of a target object's
/// components. Only components that are active and enabled receive events, in
/// the object's component order. The handlers are gathered before the first
/// call, so a handler that adds or removes components does not change who
/// gets this event; one that is deactivated or disabled by an earlier handler
/// is skipped. A handler that throws is reported on the console and the others
/// still run, so no failure escapes into the frame.
///
/// Each event is a tag naming its interface, record type and call:
///   ExecuteEvents::Execute<ExecuteEvents::Submit>(target, eventData);
class ExecuteEvents {
public:
#define MORV_UI_EVENT(Tag, HandlerType, DataType, Method)                                                    \
    struct Tag {                                                                                             \
        using Handler = HandlerType;                                                                         \
        using Data = DataType;                                                                               \
        static constexpr std::string_view name = #Method;                                                    \
        static void Call(Handler& handler, Data& data) { handler.Method(data); }                             \
    };
    MORV_UI_EVENT(PointerEnter, IPointerEnterHandler, PointerEventData, OnPointerEnter)
    MORV_UI_EVENT(PointerExit, IPointerExitHandler, PointerEventData, OnPointerExit)
    MORV_UI_EVENT(PointerDown, IPointerDownHandler, PointerEventData, OnPointerDown)
    MORV_UI_EVENT(PointerUp, IPointerUpHandler, PointerEventData, OnPointerUp)
    MORV_UI_EVENT(PointerClick, IPointerClickHandler, PointerEventData, OnPointerClick)
    MORV_UI_EVENT(InitializePotentialDrag, IInitializePotentialDragHandler, PointerEventData,
                  OnInitializePotentialDrag)
    MORV_UI_EVENT(BeginDrag, IBeginDragHandler, PointerEventData, OnBeginDrag)
    MORV_UI_EVENT(Drag, IDragHandler, PointerEventData, OnDrag)
    MORV_UI_EVENT(EndDrag, IEndDragHandler, PointerEventData, OnEndDrag)
    MORV_UI_EVENT(Drop, IDropHandler, PointerEventData, OnDrop)
    MORV_UI_EVENT(Scroll, IScrollHandler, PointerEventData, OnScroll)
    MORV_UI_EVENT(UpdateSelected, IUpdateSelectedHandler, BaseEventData, OnUpdateSelected)
    MORV_UI_EVENT(Select, ISelectHandler, BaseEventData, OnSelect)
    MORV_UI_EVENT(Deselect, IDeselectHandler, BaseEventData, OnDeselect)
    MORV_UI_EVENT(Move, IMoveHandler, AxisEventData, OnMove)
    MORV_UI_EVENT(Submit, ISubmitHandler, BaseEventData, OnSubmit)
    MORV_UI_EVENT(Cancel, ICancelHandler, BaseEventData, OnCancel)
#undef MORV_UI_EVENT

    /// Sends the event to the target's handlers; true when it had any. A null target has none.
    template <class Event> static bool Execute(SceneObject* target, typename Event::Data& data) {
        if (!target) return false;
        const std::vector<Ref<Component>> handlers = Handlers<typename Event::Handler>(*target);
        for (const Ref<Component>& ref : handlers) {
            Component* component = ref.Get();
            if (!component || !component->IsActiveAndEnabled()) continue;
            auto* handler = dynamic_cast<typename Event::Handler*>(component);
            try {
                Event::Call(*handler, data);
            } catch (const std::exception& e) {
                ReportFailure(*component, Event::name, e.what());
            } catch (...) {
                ReportFailure(*component, Event::name, "unknown exception");
            }
        }
        return !handlers.empty();
    }

    /// The first object from root upwards whose components handle the event, or null.
    template <class Event> static SceneObject* GetEventHandler(SceneObject* root) {
        for (SceneObject* o = root; o; o = o->Parent())
            if (CanHandleEvent<Event>(o)) return o;
        return nullptr;
    }

    /// Sends the event to the first object from root upwards that handles it; that object, or null.
    template <class Event>
    static SceneObject* ExecuteHierarchy(SceneObject* root, typename Event::Data& data) {
        SceneObject* target = GetEventHandler<Event>(root);
        if (target) Execute<Event>(target, data);
        return target;
    }

    /// Whether some active and enabled component of the object handles the event.
    template <class Event> static bool CanHandleEvent(const SceneObject* target) {
        return target && !Handlers<typename Event::Handler>(*target).empty();
    }

private:
    template <class Handler> static std::vector<Ref<Component>> Handlers(const SceneObject& target) {
        std::vector<Ref<Component>> out;
        for (const auto& c : target.Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) out.emplace_back(c.get());
        return out;
    }
    static void ReportFailure(const Component& component, std::string_view event, std::string_view what);
};

} // namespace Engine::UI
