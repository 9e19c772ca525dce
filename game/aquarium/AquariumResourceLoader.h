#pragma once

#include <vector>

#include "game/foundation/scene/MorvResourceLoader.h"

namespace ZUNT::VR::Morv {

/// The aquarium's resource loader: the template and the sprite of every
/// species the player has caught, river and sea alike, so either aquarium
/// finds its fish loaded. A preload fills it during the change into the
/// aquarium and keeps it across; the aquarium scene ends its life.
class AquariumResourceLoader : public MorvResourceLoader<AquariumResourceLoader> {
public:
    /// Starts loading the caught species in the player's list order; returns at
    /// once. A second call while loads are under way or done starts nothing.
    void Load(bool async, ResourceLoadType resourceLoadType);
    bool LoadsRequested() const override { return fishResourceLoadsRequested; }
    bool LoadsFinished() const override { return fishResourceLoadsFinished; }
    /// Load has been called.
    bool LoadStarted() const { return loadStarted; }

    /// The ids of every caught species of the saved player, in list order.
    static std::vector<int> CaughtFishIdList();

private:
    bool loadStarted = false;
};

} // namespace ZUNT::VR::Morv
