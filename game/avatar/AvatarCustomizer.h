#pragma once

#include <functional>
#include <map>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/avatar/Avatar.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// Lets the local player try avatar items on without committing them: the
/// items of a page are loaded and made ahead as hidden preview instances, so a
/// try-on only swaps scene objects. The committed state is what was last set
/// as the base; restoring returns the avatar to it, and saving writes what the
/// avatar wears into the player's data. Instances not worn lie hidden under
/// the customiser's own object, kept for reuse.
class AvatarCustomizer : public SingletonComponent<AvatarCustomizer> {
public:
    using Callback = std::function<void()>;

    /// Commits what the avatar wears: its parts and the worn cover, hands and accessory.
    void SetCurrentAsBase();
    /// Writes the avatar's worn parts into the player's data and saves it.
    void SaveBase();

    /// Loads the items and makes a hidden preview of each cover, accessory and hands (one per frame), then onFinished.
    void LoadPreviewableItems(std::vector<int> itemIds, Callback onFinished);
    /// Destroys the previews that are not committed (one per frame), releases what nothing uses, then onFinished.
    void UnloadPreviewableItems(Callback onFinished);

    /// Tries an item on; an item whose preview was not loaded first changes nothing and is reported.
    void SwapAvatarItem(int itemId, AvatarItemCategory category);
    void SwapAvatarItem(int itemId) { SwapAvatarItem(itemId, Avatar::CategoryFromId(itemId)); }
    void ChangeTint(const Color32& tintColor, int index);
    void ChangeTint(const std::vector<Color32>& tintColors);
    /// Back to the committed state: parts, tints, face and flag.
    void RestoreAvatarToBaseState();
    /// Forgets both maps without destroying anything.
    void ClearAll();

    Avatar* TargetAvatar() const { return avatar.Get(); }
    const AvatarParts& BaseParts() const { return baseParts; }
    /// The hidden preview of an item; none when there is none.
    Engine::SceneObject* PreviewInstance(int itemId) const;
    size_t PreviewCount() const { return previewableItemDic.size(); }

protected:
    /// Takes the local avatar, which the lobby's start-up has made by now.
    void OnCreate() override;

private:
    Engine::Routine LoadPreviewableItemsRoutine(std::vector<int> itemIds, Callback onFinished);
    Engine::Routine UnloadPreviewableItemsRoutine(Callback onFinished);
    /// Deactivates an instance handed back by a swap and lays it under the customiser.
    void Stow(Engine::SceneObject* instance);
    /// The preview of itemId, activated; none (reported) when it was not loaded.
    Engine::SceneObject* TakePreview(int itemId);

    Engine::Ref<Avatar> avatar;
    AvatarParts baseParts;
    std::map<int, Engine::Ref<Engine::SceneObject>> baseItemDic;
    std::map<int, Engine::Ref<Engine::SceneObject>> previewableItemDic;
};

} // namespace ZUNT::VR::Morv
