#pragma once

#include <functional>
#include <map>
#include <memory>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/lobby/shop/LobbyShopSwipeListWindow.h"
#include "game/lobby/shop/RodParameterWindow.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The rod shop's window: the rods on the swipe list and, for the rod under
/// the pointer, a 3D sample with its card. Samples are made once per rod and
/// kept for the window's life.
class RodShop : public ZUNT::VR::UI3DGroup {
public:
    /// The chosen item and whether the list showed an unlock the player had not seen.
    using SelectCallback = std::function<void(const std::shared_ptr<const MasterShopItem>&, bool)>;
    using CancelCallback = std::function<void(bool)>;

    static constexpr int POWER_MAX_PARAMETER = RodParameterWindow::POWER_MAX_PARAMETER;
    static constexpr int DRAG_MAX_PARAMETER = RodParameterWindow::DRAG_MAX_PARAMETER;
    static constexpr int CONTROL_MAX_PARAMETER = RodParameterWindow::CONTROL_MAX_PARAMETER;
    static constexpr float SAMPLE_SCALE = 0.85f;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<LobbyShopSwipeListWindow> listWindow;
    Engine::Ref<Engine::SceneObject> rodSampleAnchor;
    Engine::Ref<RodParameterWindow> rodParameter;

    SelectCallback onSelect;
    CancelCallback onCancel;

    /// The group's show, then a fresh list on its first page.
    void Show() override;
    void Initialize();
    /// The rods on sale, in the table's order.
    static ShopItemList GetRodList();
    void OnSelectRod(const std::shared_ptr<const MasterShopItem>& item);
    void ShowRodSample(const std::shared_ptr<const MasterShopItem>& item);
    void HideRodSample();
    void ShowNextIndex();
    void ShowPreviousIndex();
    /// Rebuilds the page shown (after a purchase the rod reads sold out).
    void UpdateItems();
    /// The group's cancel sound, then cancel with the list's new-unlock flag.
    void OnCancelPressed() override;

    Engine::SceneObject* RodSample() const { return rodSample.Get(); }
    /// The sample made for a rod; none before it was first shown.
    Engine::SceneObject* CachedSample(int rodId) const;

private:
    bool TakeNewUnlockFlag();

    Engine::Ref<Engine::SceneObject> rodSample;
    std::map<int, Engine::Ref<Engine::SceneObject>> cacheRodInstance;
};

} // namespace ZUNT::VR::Morv
