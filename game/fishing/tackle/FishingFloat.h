#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The float of a hook rig: the visible bobber the main line ends at.
class FishingFloat : public Engine::Component {
public:
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
};

} // namespace ZUNT::VR::Morv
