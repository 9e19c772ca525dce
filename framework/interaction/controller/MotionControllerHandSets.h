#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerInputCode.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace Engine {
class Component;
}

namespace ZUNT::VR {

class MotionController;

/// What a scene's hand manager does, whichever namespace it lives in: named
/// sets of left and right hands made at the manager's creation and hung
/// hidden under it, the set marked initial put on both controllers as the
/// scene starts, and hands lent to a controller taken back when replaced.
/// A manager is a component that also derives from this and answers SetsOwner().
class MotionControllerHandSets {
public:
    struct HandModelSet {
        std::string name;
        /// Templates whose root carries a MotionControllerHand; either may be empty.
        std::shared_ptr<const Engine::TemplateAsset> leftHandTemplate;
        std::shared_ptr<const Engine::TemplateAsset> rightHandTemplate;
        bool useAsInitialHand = false;
    };
    struct HandSet {
        Engine::Ref<MotionControllerHand> leftHand;
        Engine::Ref<MotionControllerHand> rightHand;
    };

    bool hideHandsOnStart = false;
    std::vector<HandModelSet> handModelSets;

    virtual ~MotionControllerHandSets() = default;

    void InitializeCustomHands();
    void SetHandToController(MotionController* controller, MotionControllerHand* hand);
    void SetHands(const std::string& name);
    void SetHand(HandType handType, const std::string& name);
    void RestoreDefaultHands();
    void AddHandModelSet(const HandModelSet& set);

    const HandSet* InitialHandSet() const { return hasInitialHandSet ? &initialHandSet : nullptr; }
    const HandSet* FindHandSet(const std::string& name) const;

protected:
    /// The manager component the hands hang under.
    virtual Engine::Component& SetsOwner() = 0;
    /// Whether a hand taken back is also turned to the relaxed pose.
    virtual bool RelaxesReturnedHands() const = 0;

    /// The creation steps: every set of handModelSets made and registered, the initial one noted.
    void MakeHandSets();
    /// The teardown step: every reference to a hand dropped.
    void DropHandSets();

private:
    HandSet MakeHandSet(const HandModelSet& set);
    MotionControllerHand* MakeHand(const std::shared_ptr<const Engine::TemplateAsset>& handTemplate);
    /// Takes a hand back from a controller: under the manager, grip at rest, hidden.
    void TakeBack(MotionControllerHand* hand);

    bool hasInitialHandSet = false;
    HandSet initialHandSet;
    std::map<std::string, HandSet> handSets;
};

} // namespace ZUNT::VR
