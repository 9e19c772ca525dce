#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerInputCode.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace ZUNT::VR {

class MotionController;


/// A scene's named sets of left and right hands, made when the manager is
/// created; the set marked initial goes on both controllers as the scene
/// starts. Hands lent to a controller come back here hidden and relaxed.
class MotionControllerHandManager : public SingletonComponent<MotionControllerHandManager> {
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

    void InitializeCustomHands();
    void SetHandToController(MotionController* controller, MotionControllerHand* hand);
    void SetHands(const std::string& name);
    void SetHand(HandType handType, const std::string& name);
    void RestoreDefaultHands();
    void AddHandModelSet(const HandModelSet& set);

    const HandSet* InitialHandSet() const { return hasInitialHandSet ? &initialHandSet : nullptr; }
    const HandSet* FindHandSet(const std::string& name) const;

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    HandSet MakeHandSet(const HandModelSet& set);
    MotionControllerHand* MakeHand(const std::shared_ptr<const Engine::TemplateAsset>& handTemplate);
    /// Takes a hand back from a controller: under the manager, relaxed, grip at rest, hidden.
    void TakeBack(MotionControllerHand* hand);

    bool hasInitialHandSet = false;
    HandSet initialHandSet;
    std::map<std::string, HandSet> handSets;
};

} // namespace ZUNT::VR
