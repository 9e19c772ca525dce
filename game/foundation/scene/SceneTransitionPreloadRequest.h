#pragma once

#include "platform/engine/Component.h"

namespace ZUNT::VR::Morv {

/// What a scene change loads for the scene it goes to, carried by an object
/// template that the leaving scene's transitioner instantiates. A request must
/// set resourceLoadsRequested once every resource load it needs has been
/// issued (on the direct path the next scene's background load waits for
/// that), answer IsReady once they have finished, and keep across the change
/// whatever must survive it (the next scene's resource loader). The request
/// object itself does not survive the direct path; on the way through the
/// loading scene it is kept until ready and then destroyed by that scene.
class SceneTransitionPreloadRequest : public Engine::Component {
public:
    /// True once everything Load started has finished.
    virtual bool IsReady() const = 0;
    /// Starts loading and returns at once; called once per request.
    virtual void Load() = 0;

    bool ResourceLoadsRequested() const { return resourceLoadsRequested; }

protected:
    /// Set by the request when all of its resource loads have been issued.
    bool resourceLoadsRequested = false;
};

} // namespace ZUNT::VR::Morv
