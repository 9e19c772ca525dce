#pragma once

#include <functional>
#include <map>
#include <memory>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/lobby/shop/LobbyShopSwipeListWindow.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The bait shop's window: the bait on the swipe list and, for the bait under
/// the pointer, a 3D sample with its name, description and how many the
/// player owns. Samples are made once per bait and kept for the window's life.
class BaitShop : public ZUNT::VR::UI3DGroup {
public:
    using SelectCallback = std::function<void(const std::shared_ptr<const MasterShopItem>&, bool)>;
    using CancelCallback = std::function<void(bool)>;

    static constexpr float SAMPLE_SCALE = 3.0f;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<LobbyShopSwipeListWindow> listWindow;
    Engine::Ref<Engine::SceneObject> baitSampleAnchor;
    Engine::Ref<Engine::UI::Text> baitNameText;
    Engine::Ref<Engine::UI::Text> baitInfoText;
    Engine::Ref<Engine::UI::Text> baitCountText;

    SelectCallback onSelectItem;
    CancelCallback onCancel;

    /// The group's show, then a fresh list on its first page.
    void Show() override;
    void Initialize();
    /// The bait on sale, in the table's order.
    static ShopItemList GetBaitList();
    /// The chosen bait with the list's new-unlock flag (the flag stays until the list is set up again).
    void OnSelectBait(const std::shared_ptr<const MasterShopItem>& item);
    void ShowBaitSample(const std::shared_ptr<const MasterShopItem>& item);
    void HideBaitSample();
    void ShowNextIndex();
    void ShowPreviousIndex();
    void UpdateItems();
    /// The group's cancel sound, then cancel with the list's new-unlock flag.
    void OnCancelPressed() override;

    Engine::SceneObject* BaitSample() const { return baitSample.Get(); }
    Engine::SceneObject* CachedSample(int baitId) const;

private:
    bool NewUnlockFlag() const;

    Engine::Ref<Engine::SceneObject> baitSample;
    std::map<int, Engine::Ref<Engine::SceneObject>> cacheBaitInstance;
};

} // namespace ZUNT::VR::Morv
