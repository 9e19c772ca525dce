#pragma once

#include <memory>

#include "framework/core/scene/SingletonComponent.h"

namespace ZUNT::VR::Morv {

class TitleStateMachine;

/// The title scene's manager: owns the title state machine and ticks it every frame.
class TitleManager : public ZUNT::VR::SingletonComponent<TitleManager> {
public:
    TitleManager();
    ~TitleManager() override;

    /// A new machine, in Initial; from now on it is ticked every frame.
    void Initialize();
    /// The fade-in has ended: the logo starts.
    void ChangeLogoState();

    /// None until Initialize.
    TitleStateMachine* StateMachine() const { return stateMachine.get(); }

    std::unique_ptr<TitleStateMachine> stateMachine;

protected:
    void Tick() override;
};

} // namespace ZUNT::VR::Morv
