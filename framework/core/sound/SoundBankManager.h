#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/sound/HeadAudioEmitter.h"
#include "framework/core/scene/SingletonComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/sound/SoundBankComponent.h"
#include "platform/sound/SoundEngine.h"

namespace ZUNT::VR {

/// The scene's sound banks: loads the banks named by the bank components
/// below it (at once or over several frames), stops every sound and unloads
/// them just before the scene is left, and sets middleware states and switches.
class SoundBankManager : public SingletonComponent<SoundBankManager> {
public:
    /// One bank this manager asked the middleware to load.
    struct LoadedBank {
        Engine::Ref<Platform::SoundBankComponent> bank;
        uint32_t id = 0;
        uint64_t ptr = 0; ///< in-memory handle from an asynchronous load; 0 after a synchronous one
        bool loaded = false;
        /// Kept so the bank is still unloaded when its component has gone first.
        std::string bankName;
        /// The middleware gave up on it: an asynchronous wait does not wait for it any more.
        bool failed = false;
    };

    /// The scene's head audio emitter, for sound events that sound around the head (scene data).
    Engine::Ref<HeadAudioEmitter> headAudioEmitter;
    /// The bank components found by the last load.
    std::vector<Engine::Ref<Platform::SoundBankComponent>> banks;
    /// Every bank asked for, by the id the middleware gave back.
    std::map<uint32_t, LoadedBank> loadedBanks;

    /// Loads every bank of this object and its descendants now.
    void LoadBanks(bool includeInactive);
    /// A routine that asks for every bank in the background and ends once each
    /// of them is loaded, or has failed (a failure never keeps the caller waiting).
    Engine::Routine LoadBanksAsync(bool includeInactive);
    /// Every recorded bank is loaded; true when none is recorded.
    bool LoadingFinished() const;
    /// The middleware's report that a background bank load has finished.
    void OnEventPrepared(uint32_t bankId, uint64_t inMemoryBankPtr, Platform::SoundResult result, int memoryPoolId,
                         Platform::SoundCookie cookie);
    /// Stops every sound, then unloads every recorded bank; runs before each scene change.
    void UnloadBanks();

    void SetState(uint32_t stateGroup, uint32_t stateId);
    void SetState(std::string_view stateGroup, std::string_view stateId);
    void SetSwitch(std::string_view switchGroup, std::string_view switchState, Engine::SceneObject* target);
    void SetSwitch(uint32_t switchGroup, uint32_t switchState, Engine::SceneObject* target);

    /// Memory pool of every load: the middleware's default.
    static constexpr int DEFAULT_POOL_ID = -1;

protected:
    void OnCreate() override;

private:
    Platform::SoundEngine& Sound() const;
    void CollectBanks(bool includeInactive);
    /// Every recorded bank is loaded or has failed.
    bool LoadsSettled() const;
    /// The routine behind LoadBanksAsync. It holds the manager by Ref, so when
    /// the manager goes while a caller still awaits it, it ends instead.
    static Engine::Routine LoadBanksRoutine(Engine::Ref<SoundBankManager> manager, bool includeInactive);
};

} // namespace ZUNT::VR
