#pragma once

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/objects/GazeObject.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// Casts the camera's forward ray against the gaze layer each frame and tells
/// gaze objects when the gaze enters and leaves them. Idle until Enable.
class GazeObjectManager : public SingletonComponent<GazeObjectManager> {
public:
    static constexpr float GAZE_DISTANCE = 100.0f;

    bool GazingEnabled() const { return gazingEnabled; }
    void Enable() { gazingEnabled = true; }
    /// The object gazed at keeps its state: it is not told that the gaze left.
    void Disable() { gazingEnabled = false; }

    void CheckGazeObject();
    /// The interactable gaze object hit by the camera's ray, or null.
    GazeObject* GetGazedAtObject() const;
    void ExitSelectedObject();

    GazeObject* SelectedObject() const { return selectedObject.Get(); }

protected:
    void Tick() override;

private:
    Engine::Ref<GazeObject> selectedObject;
    bool gazingEnabled = false;
};

} // namespace ZUNT::VR
