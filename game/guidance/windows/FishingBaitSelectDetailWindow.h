#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class BaitData;

/// The pane beside the bait list that details the bait under the pointer.
class FishingBaitSelectDetailWindow : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> baitNameText;
    Engine::Ref<Engine::UI::Text> baitDescriptionText;
    Engine::Ref<Engine::UI::Text> baitCountText;

    void SetData(const BaitData& bait);
};

} // namespace ZUNT::VR::Morv
