#pragma once

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/controller/MotionControllerHandSets.h"

namespace ZUNT::VR {

/// A scene's named sets of left and right hands, made when the manager is
/// created; the set marked initial goes on both controllers as the scene
/// starts (the scene root asks this manager only). Hands lent to a controller
/// come back here hidden and relaxed.
class MotionControllerHandManager : public SingletonComponent<MotionControllerHandManager>,
                                    public MotionControllerHandSets {
protected:
    void OnCreate() override { MakeHandSets(); }
    void OnTeardown() override;
    Engine::Component& SetsOwner() override { return *this; }
    bool RelaxesReturnedHands() const override { return true; }
};

} // namespace ZUNT::VR
