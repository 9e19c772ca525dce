/*
 * Loads the sound banks named by the bank components at or below the owner, records them by the id
 * the middleware gave back, and unloads them again. Both load paths rebuild the component list
 * through CollectBanks and then write to loadedBanks. The synchronous path knows its result at
 * once; the asynchronous one learns it later through OnEventPrepared, while its routine looks at
 * the records once a frame until none is pending. UnloadBanks empties the same map, so a report
 * that arrives afterwards finds no record and is dropped. State and switch calls go straight to
 * the sound engine.
 */
#include "framework/core/sound/SoundBankManager.h"

#include "framework/core/Debug.h"
#include "framework/core/scene/SceneLoader.h"

namespace ZUNT::VR {

namespace {

/// Whether the middleware holds the bank after a load with this result. Only
/// its plain failure code is meant in the sound project; here every code that
/// leaves the bank out of memory counts, so a missing bank never reads as loaded.
bool HoldsBank(Platform::SoundResult result) {
    return result == Platform::SoundResult::Success || result == Platform::SoundResult::AlreadyLoaded;
}

} // namespace

Platform::SoundEngine& SoundBankManager::Sound() const {
    return Platform::SoundEngine::Of(GetWorld());
}

void SoundBankManager::OnCreate() {
    loadedBanks.clear();
    // Without a scene loader at this moment nothing is subscribed, and the banks then stay loaded
    // until UnloadBanks is called directly.
    if (SceneLoader* loader = SceneLoader::Instance())
        loader->AddOnBeforeSceneChangeDelegate(this, &SoundBankManager::UnloadBanks);
}

// Replaces the component list of the previous load but leaves loadedBanks alone, so banks from an
// earlier load are still known and still unloaded.
void SoundBankManager::CollectBanks(bool includeInactive) {
    banks.clear();
    for (Platform::SoundBankComponent* bank : Owner().GetComponentsInChildren<Platform::SoundBankComponent>(includeInactive))
        banks.emplace_back(bank);
}

// --- loading ----------------------------------------------------------------------

void SoundBankManager::LoadBanks(bool includeInactive) {
    CollectBanks(includeInactive);
    for (const Engine::Ref<Platform::SoundBankComponent>& bank : banks) {
        if (!bank) continue;
        const std::string name = bank->bankName;
        // Filled in by the load call. This id, not the name, is the key of the record and the one
        // a later report is matched by.
        Platform::BankId id = 0;
        const Platform::SoundResult result = Sound().LoadBank(name, id, DEFAULT_POOL_ID);
        DEBUG_LOG("LoadBank sync {0}: {1}", name, Platform::ToString(result));
        // A bank asked for twice is recorded once, as it was first recorded.
        if (loadedBanks.contains(id)) continue;
        LoadedBank entry;
        entry.bank = bank;
        entry.id = id;
        entry.ptr = 0;
        // AlreadyLoaded gives loaded = true and failed = false, just like Success; any other code
        // gives the reverse. The record is kept either way.
        entry.loaded = HoldsBank(result);
        entry.bankName = name;
        entry.failed = !entry.loaded;
        loadedBanks.emplace(id, std::move(entry));
    }
}

Engine::Routine SoundBankManager::LoadBanksAsync(bool includeInactive) {
    return LoadBanksRoutine(Engine::Ref<SoundBankManager>(this), includeInactive);
}

Engine::Routine SoundBankManager::LoadBanksRoutine(Engine::Ref<SoundBankManager> manager, bool includeInactive) {
    if (SoundBankManager* self = manager.Get()) {
        self->CollectBanks(includeInactive);
        for (const Engine::Ref<Platform::SoundBankComponent>& bank : self->banks) {
            if (!bank) continue;
            const std::string name = bank->bankName;
            Platform::BankId id = 0;
            const Platform::SoundResult requested = self->Sound().LoadBankAsync(
                name,
                [manager](Platform::BankId bankId, uint64_t handle, Platform::SoundResult result, int pool,
                          Platform::SoundCookie cookie) {
                    // The report can arrive after the manager is gone, so the callback holds a Ref
                    // and resolves it on arrival instead of capturing a raw pointer.
                    if (SoundBankManager* live = manager.Get()) live->OnEventPrepared(bankId, handle, result, pool, cookie);
                },
                0, id, DEFAULT_POOL_ID);
            // For an id already recorded, try_emplace returns the existing record, so its name,
            // handle and loaded flag survive a repeated request.
            auto [it, added] = self->loadedBanks.try_emplace(id);
            LoadedBank& entry = it->second;
            if (added) {
                entry.bank = bank;
                entry.id = id;
                entry.bankName = name;
            }
            // A refused request is never reported back; waiting for it would never end.
            if (!entry.loaded) entry.failed = requested != Platform::SoundResult::Success;
        }
    }
    while (true) {
        // Resolved anew after every suspension: the manager may be destroyed between two frames,
        // and a raw pointer kept across the co_await would dangle.
        SoundBankManager* self = manager.Get();
        if (!self || self->LoadsSettled()) co_return;
        co_await Engine::NextFrame();
    }
}

bool SoundBankManager::LoadingFinished() const {
    for (const auto& [id, entry] : loadedBanks)
        if (!entry.loaded) return false;
    return true;
}

// Differs from LoadingFinished in how it treats failures: with one bank loaded and one failed,
// this returns true and LoadingFinished returns false.
bool SoundBankManager::LoadsSettled() const {
    for (const auto& [id, entry] : loadedBanks)
        if (!entry.loaded && !entry.failed) return false;
    return true;
}

void SoundBankManager::OnEventPrepared(uint32_t bankId, uint64_t inMemoryBankPtr, Platform::SoundResult result,
                                       int /*memoryPoolId*/, Platform::SoundCookie /*cookie*/) {
    auto it = loadedBanks.find(bankId);
    // Unloaded (and forgotten) while the load was on its way.
    if (it == loadedBanks.end()) return;
    LoadedBank& entry = it->second;
    DEBUG_LOG("LoadBank async {0}: {1}", entry.bankName, Platform::ToString(result));
    // A repeated request reports no handle of its own; the first one still holds the bank.
    if (inMemoryBankPtr != 0) entry.ptr = inMemoryBankPtr;
    if (HoldsBank(result)) {
        entry.loaded = true;
        entry.failed = false;
    } else {
        // The loaded flag is left as it was, so a bank that was already in memory still counts as
        // loaded after a repeated request fails.
        entry.failed = true;
    }
}

void SoundBankManager::UnloadBanks() {
    Platform::SoundEngine& sound = Sound();
    // Sounds are stopped first because they may still be playing from the data of the banks about
    // to go.
    sound.StopAll();
    for (const auto& [id, entry] : loadedBanks) {
        const Platform::SoundResult result = sound.UnloadBank(entry.bankName, entry.ptr);
        DEBUG_LOG("UnloadBank {0}: {1}", entry.bankName, Platform::ToString(result));
    }
    loadedBanks.clear();
}

// --- states and switches ------------------------------------------------------------

void SoundBankManager::SetState(uint32_t stateGroup, uint32_t stateId) {
    Sound().SetState(stateGroup, stateId);
}

void SoundBankManager::SetState(std::string_view stateGroup, std::string_view stateId) {
    Sound().SetState(stateGroup, stateId);
}

void SoundBankManager::SetSwitch(std::string_view switchGroup, std::string_view switchState, Engine::SceneObject* target) {
    Sound().SetSwitch(switchGroup, switchState, target);
}

void SoundBankManager::SetSwitch(uint32_t switchGroup, uint32_t switchState, Engine::SceneObject* target) {
    Sound().SetSwitch(switchGroup, switchState, target);
}

} // namespace ZUNT::VR
