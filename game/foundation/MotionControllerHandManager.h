#pragma once

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/controller/MotionControllerHandSets.h"

namespace ZUNT::VR::Morv {

/// The game's own hand manager: the framework's hand sets, except that a hand
/// taken back from a controller keeps its base pose (it is only put away with
/// its grip at rest and hidden). The scene root does not look for this one,
/// so in a scene it only makes its sets and keeps them hidden under itself
/// until something lends them out.
class MotionControllerHandManager : public SingletonComponent<MotionControllerHandManager>,
                                    public MotionControllerHandSets {
protected:
    void OnCreate() override { MakeHandSets(); }
    void OnTeardown() override;
    Engine::Component& SetsOwner() override { return *this; }
    bool RelaxesReturnedHands() const override { return false; }
};

} // namespace ZUNT::VR::Morv
