#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/sound/SoundBankDefinition.h"
#include "platform/sound/SoundId.h"

namespace Engine {
class World;
class SceneObject;
} // namespace Engine

namespace Platform {

using PlayingId = uint32_t; ///< one playing instance of a posted event; 0 is "not posted"
using BankId = uint32_t;
using SoundCookie = uint64_t; ///< a caller's value handed back with its callbacks

enum class SoundResult { Success, Fail, AlreadyLoaded, NotInitialized, BankNotFound, InvalidBank, NotLoaded };
const char* ToString(SoundResult result);

/// Which reports a post asks for.
enum SoundCallbackFlags : uint32_t {
    SoundCallbackNone = 0,
    SoundCallbackEndOfEvent = 1u << 0,
};
enum class SoundCallbackType { EndOfEvent };

/// What an end-of-event report says about the instance that ended.
struct SoundEventInfo {
    PlayingId playingId = 0;
    uint32_t eventId = 0;
    std::string eventName;
    Engine::Ref<Engine::SceneObject> gameObject; ///< null when the object is gone
    bool stopped = false;                        ///< ended by a stop, not by running out
};
using SoundEventCallback =
    std::function<void(SoundCookie cookie, SoundCallbackType type, const SoundEventInfo& info)>;
/// The report of an asynchronous bank load: bank id, in-memory bank handle, result, memory pool, cookie.
using BankLoadCallback = std::function<void(BankId bankId, uint64_t bankHandle, SoundResult result,
                                            int memoryPoolId, SoundCookie cookie)>;

enum class SoundLogKind {
    Post,
    PostFailed,
    End,
    Stop,
    StopAll,
    Parameter,
    State,
    Switch,
    BankLoad,
    BankUnload
};

/// One line of the middleware's log of what the game asked of it.
struct SoundLogEntry {
    SoundLogKind kind;
    int64_t frame = 0;
    std::string name;       ///< event, bank, parameter, state group or switch group
    std::string value;      ///< state or switch name, parameter value, bank result
    std::string objectName; ///< the sound object, when there is one
    PlayingId playingId = 0;
    /// Readable form, e.g. "post PLAY_MV_SE_BUTTON on Button (playing 3)".
    std::string Line() const;
};

/// The interactive sound middleware, headless: banks of event definitions read
/// from resources/Sound/<bank>.json, events posted on scene objects that play
/// for their defined length, game parameters, states and switches. Nothing is
/// heard; what matters to the game is which events play and when they end.
///
/// End-of-event callbacks and asynchronous bank-load reports are queued and
/// delivered on FramePhase::Late, never from inside the call that caused them.
/// Event time runs on the unscaled clock: the game's time scale does not
/// stretch sounds.
class SoundEngine {
public:
    explicit SoundEngine(Engine::World& world);
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    static SoundEngine& Of(Engine::World& world);

    /// Until initialised every request fails (and is logged).
    bool Initialize();
    bool IsInitialized() const { return initialized; }

    // --- banks --------------------------------------------------------------
    /// Loads a bank now; bankId is set whenever the name is valid. A bank that
    /// is already loaded answers AlreadyLoaded and stays loaded once.
    SoundResult LoadBank(std::string_view bankName, BankId& bankId, int memoryPoolId = -1);
    /// Starts a load whose report arrives in the late pass of the next frame;
    /// bankId is known at once. Success means the request was accepted.
    SoundResult LoadBankAsync(std::string_view bankName, BankLoadCallback callback, SoundCookie cookie,
                              BankId& bankId, int memoryPoolId = -1);
    /// Stops the bank's playing events (their end reports follow) and unloads it.
    SoundResult UnloadBank(std::string_view bankName, uint64_t bankHandle = 0);
    bool IsBankLoaded(std::string_view bankName) const;
    /// Uses this definition for the bank instead of its data file (tests, tools).
    /// False, with the problems reported, when the text is not a bank.
    bool DefineBank(std::string_view bankName, std::string_view json, std::string_view sourceName);

    // --- events ---------------------------------------------------------------
    /// Posts an event on a scene object. Returns the playing id, or 0 (with an
    /// error logged, and no callback ever made) when the event is unknown, no
    /// loaded bank holds it, the object is missing or the engine is not initialised.
    PlayingId PostEvent(std::string_view eventName, Engine::SceneObject* gameObject,
                        uint32_t flags = SoundCallbackNone, SoundEventCallback callback = {},
                        SoundCookie cookie = 0);
    PlayingId PostEvent(uint32_t eventId, Engine::SceneObject* gameObject, uint32_t flags = SoundCallbackNone,
                        SoundEventCallback callback = {}, SoundCookie cookie = 0);
    void StopPlayingId(PlayingId playingId);
    /// Stops every playing event, or those on one object.
    void StopAll(Engine::SceneObject* gameObject = nullptr);
    bool IsPlaying(PlayingId playingId) const;
    /// Playing instances of an event (on one object, or anywhere).
    int PlayingCount(std::string_view eventName, const Engine::SceneObject* gameObject = nullptr) const;
    int PlayingCount() const { return static_cast<int>(playing.size()); }

    // --- game parameters, states, switches -------------------------------------
    /// Sets a game parameter globally, or on one object when given.
    void SetRTPCValue(std::string_view name, float value, Engine::SceneObject* gameObject = nullptr);
    void SetRTPCValue(uint32_t parameterId, float value, Engine::SceneObject* gameObject = nullptr);
    /// The object's own value, else the global one, else nothing.
    std::optional<float> GetRTPCValue(uint32_t parameterId,
                                      const Engine::SceneObject* gameObject = nullptr) const;
    void SetState(std::string_view stateGroup, std::string_view state);
    void SetState(uint32_t stateGroupId, uint32_t stateId);
    /// The current state of a group; 0 before it is first set.
    uint32_t GetState(uint32_t stateGroupId) const;
    void SetSwitch(std::string_view switchGroup, std::string_view switchState,
                   Engine::SceneObject* gameObject);
    void SetSwitch(uint32_t switchGroupId, uint32_t switchStateId, Engine::SceneObject* gameObject);
    /// The object's switch in a group; 0 before it is first set.
    uint32_t GetSwitch(uint32_t switchGroupId, const Engine::SceneObject* gameObject) const;

    // --- the log ------------------------------------------------------------------
    const std::deque<SoundLogEntry>& Log() const { return log; }
    std::vector<std::string> LogLines() const;
    void ClearLog() { log.clear(); }
    /// The name behind an id when any bank, call or declaration named it; else "#<id>".
    std::string NameOf(uint32_t id) const;

    /// The oldest entries are dropped beyond this, so a long run stays small.
    static constexpr size_t MAX_LOG_ENTRIES = 20000;

private:
    struct LoadedBank {
        std::shared_ptr<const SoundBankDefinition> definition;
        uint64_t handle = 0;
    };
    struct PendingBankLoad {
        std::string name;
        BankId bankId;
        BankLoadCallback callback;
        SoundCookie cookie;
        int memoryPoolId;
        int64_t readyFrame;
    };
    struct Instance {
        PlayingId playingId;
        uint32_t eventId;
        std::string eventName;
        BankId bankId;
        Engine::Ref<Engine::SceneObject> gameObject;
        std::string objectName;
        uint32_t flags;
        SoundEventCallback callback;
        SoundCookie cookie;
        double start;
        float length;
        bool loop;
        bool stopped = false;
    };
    struct ObjectValues {
        Engine::Ref<Engine::SceneObject> object;
        std::unordered_map<uint32_t, float> parameters;
        std::unordered_map<uint32_t, uint32_t> switches;
    };

    void Update();
    void CompleteBankLoads();
    void DeliverEnds();
    SoundResult LoadNow(const std::string& name, BankId& bankId, uint64_t handle);
    /// This world's definition of a bank: defined in code, or read from its file (cached).
    std::shared_ptr<const SoundBankDefinition> Definition(const std::string& name);
    const SoundEventDefinition* FindLoadedEvent(uint32_t eventId, BankId& bankId) const;
    PlayingId Post(uint32_t eventId, Engine::SceneObject* gameObject, uint32_t flags,
                   SoundEventCallback callback, SoundCookie cookie);
    /// Moves matching playing instances to the ended queue as stopped.
    void StopWhere(const std::function<bool(const Instance&)>& match);
    ObjectValues* ValuesOf(const Engine::SceneObject* gameObject);
    ObjectValues& ValuesFor(Engine::SceneObject* gameObject);
    void Remember(std::string_view name);
    void Remember(const SoundBankDefinition& bank);
    void Record(SoundLogKind kind, std::string name, std::string value = {}, std::string objectName = {},
                PlayingId playingId = 0);
    void Error(const std::string& text);

    Engine::World& world;
    int lateHook = 0;
    bool initialized = false;
    PlayingId nextPlayingId = 1;
    uint64_t nextBankHandle = 1;

    std::unordered_map<std::string, std::shared_ptr<const SoundBankDefinition>>
        definitions;                     // by lower-case name
    std::vector<LoadedBank> loadedBanks; // in load order: the first that holds an event plays it
    std::vector<PendingBankLoad> pendingLoads;
    std::vector<Instance> playing; // in post order
    std::vector<Instance> ended;   // stopped, waiting for the late pass
    std::unordered_map<uint32_t, float> parameters;
    std::unordered_map<uint32_t, uint32_t> states;
    std::map<int64_t, ObjectValues> objectValues; // by the object's instance id
    std::unordered_map<uint32_t, std::string> names;
    std::deque<SoundLogEntry> log;
};

} // namespace Platform
