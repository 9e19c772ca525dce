#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"

namespace ZUNT::VR {

/// The invisible trigger box over a world-space canvas that lasers hit. It
/// lies on the UICanvasSelector layer and knows the canvas it stands for.
class UICanvasSelector : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Canvas> targetCanvas;

    Engine::UI::Canvas* TargetCanvas() const { return targetCanvas.Get(); }

    /// Adds the trigger box sized to the canvas's rectangle (one unit deep,
    /// centred on this object's origin), moves this object to the selector
    /// layer and remembers the canvas.
    void Setup(Engine::UI::Canvas* rootCanvas);
};

} // namespace ZUNT::VR
