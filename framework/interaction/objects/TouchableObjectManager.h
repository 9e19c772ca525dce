#pragma once

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/objects/TouchableObject.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

class MotionController;

/// Checks each hand once a frame and keeps, per hand, the one touchable
/// object it touches; an object touched by one hand is never taken by the
/// other. Idle until Enable.
class TouchableObjectManager : public SingletonComponent<TouchableObjectManager> {
public:
    bool TouchingEnabled() const { return touchingEnabled; }
    void Enable() { touchingEnabled = true; }
    /// Current touches stay as they are.
    void Disable() { touchingEnabled = false; }
    void ExitAllObjects();

    TouchableObject* LeftSelectedObject() const { return leftSelectedObject.Get(); }
    TouchableObject* RightSelectedObject() const { return rightSelectedObject.Get(); }

    /// Updates one hand's entry in place from what the hand touches now.
    void CheckTouchObject(MotionController* controller, Engine::Ref<TouchableObject>& touchableObject,
                          TouchableObject* oppositeHandObject);
    /// The interactable object nearest the hand, unless the other hand has it; null otherwise.
    TouchableObject* GetHandEnterObject(MotionController* controller, TouchableObject* oppositeHandTouchable) const;

protected:
    void Tick() override;

private:
    Engine::Ref<TouchableObject> leftSelectedObject;
    Engine::Ref<TouchableObject> rightSelectedObject;
    bool touchingEnabled = false;
};

} // namespace ZUNT::VR
