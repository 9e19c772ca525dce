#pragma once

namespace Engine {

/// Implemented by a component on an animated object that wants the animator's
/// inverse-kinematics pass: once per frame, for each layer whose controller
/// layer has `ikPass` set, while both the animator and the component are
/// active and enabled. Inherit it next to Component:
///   class LookAt : public Engine::Component, public Engine::IKPassReceiver { ... };
class IKPassReceiver {
public:
    virtual ~IKPassReceiver() = default;
    virtual void OnIKPass(int layerIndex) = 0;
};

} // namespace Engine
