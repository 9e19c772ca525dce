/*
 * Forwards a button press to the callback SetData stored for it; the callbacks stay in place after
 * a press, so a button can be used repeatedly, and an empty one makes its button do nothing.
 */
#include "game/lobby/shop/Shop.h"

#include <utility>

namespace ZUNT::VR::Morv {

void Shop::SetData(Callback rod, Callback bait, Callback avatar, Callback counterLeft, Callback counterRight) {
    // A call replaces all five, so a callback passed empty drops the earlier one.
    onSubmitRod = std::move(rod);
    onSubmitBait = std::move(bait);
    onSubmitAvatar = std::move(avatar);
    onSubmitCounterButtonLeft = std::move(counterLeft);
    onSubmitCounterButtonRight = std::move(counterRight);
}

void Shop::ChangeRodShop() {
    if (onSubmitRod) onSubmitRod();
}

void Shop::ChangeBaitShop() {
    if (onSubmitBait) onSubmitBait();
}

void Shop::ChangeAvatarShop() {
    if (onSubmitAvatar) onSubmitAvatar();
}

void Shop::OnSubmitCounterLeft() {
    if (onSubmitCounterButtonLeft) onSubmitCounterButtonLeft();
}

void Shop::OnSubmitCounterRight() {
    if (onSubmitCounterButtonRight) onSubmitCounterButtonRight();
}

} // namespace ZUNT::VR::Morv
