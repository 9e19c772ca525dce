#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"

namespace ZUNT::VR::Morv {

/// The window on the shop counter: a button for each of the rod, bait and
/// avatar shops and the counter's two turn buttons.
class Shop : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    Callback onSubmitRod;
    Callback onSubmitBait;
    Callback onSubmitAvatar;
    /// The counter's turn buttons: left turns to the previous counter, right to the next.
    Callback onSubmitCounterButtonLeft;
    Callback onSubmitCounterButtonRight;

    void SetData(Callback rod, Callback bait, Callback avatar, Callback counterLeft, Callback counterRight);
    void Initialize() {}

    /// The type buttons.
    void ChangeRodShop();
    void ChangeBaitShop();
    void ChangeAvatarShop();
    /// The turn buttons.
    void OnSubmitCounterLeft();
    void OnSubmitCounterRight();
};

} // namespace ZUNT::VR::Morv
