/*
 * Builds the console line for a handler that threw, naming the event and component, and logs it to
 * the component's own world.
 */
#include "platform/ui/ExecuteEvents.h"

#include <string>

#include "platform/engine/World.h"

namespace Engine::UI {

void ExecuteEvents::ReportFailure(const Component& component, std::string_view event, std::string_view what) {
    std::string line = "UI event ";
    line += event;
    line += " failed on '";
    line += component.Name();
    line += "': ";
    line += what;
    component.GetWorld().console.LogError(line);
}

} // namespace Engine::UI
