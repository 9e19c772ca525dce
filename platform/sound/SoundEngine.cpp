/*
 * Keeps account of a game's sound without producing any audio: the banks loaded, the events
 * playing and the values set, with a log of what happened. A bank passes from the definitions
 * cache through LoadNow into loadedBanks, and an event must be found there to be posted. Post adds
 * an instance to playing, StopWhere moves it to ended, and DeliverEnds reports it. Initialize has
 * to come before loading or posting. Callbacks run from Update, which the world calls in its Late
 * phase, and not inside the call that stopped a sound or asked for a bank.
 */
#include "platform/sound/SoundEngine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>

#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace Platform {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// "Common", "Common.bnk" and "common" name the same bank.
std::string BankKey(std::string_view name) {
    std::string key = Lower(name);
    // "Common.bnk" has 10 characters and is cut to the 6 of "common". A name that is just ".bnk"
    // is left whole, so the key does not become empty.
    if (key.size() > 4 && key.ends_with(".bnk")) key.resize(key.size() - 4);
    return key;
}

// Drops the ending as BankKey does but keeps the case, because the result becomes part of a
// resource path.
std::string BankFileName(std::string_view name) {
    std::string base(name);
    if (base.size() > 4 && Lower(base).ends_with(".bnk")) base.resize(base.size() - 4);
    return base;
}

/// Event names compare without case; a trailing '*' matches any ending.
bool NameMatches(std::string_view pattern, std::string_view name) {
    const std::string p = Lower(pattern), n = Lower(name);
    // "PLAY_VO_*" is compared as the prefix "play_vo_", and "*" alone matches any name. A star
    // elsewhere in the pattern is an ordinary character.
    if (!p.empty() && p.back() == '*') return n.starts_with(std::string_view(p).substr(0, p.size() - 1));
    return p == n;
}

std::string FormatValue(float value) {
    char buffer[32];
    // %g gives at most six significant digits, so 0.5 reads "0.5" and 1234567 reads "1.23457e+06";
    // the longest result fits the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

} // namespace

const char* ToString(SoundResult result) {
    switch (result) {
    case SoundResult::Success:
        return "Success";
    case SoundResult::Fail:
        return "Fail";
    case SoundResult::AlreadyLoaded:
        return "AlreadyLoaded";
    case SoundResult::NotInitialized:
        return "NotInitialized";
    case SoundResult::BankNotFound:
        return "BankNotFound";
    case SoundResult::InvalidBank:
        return "InvalidBank";
    case SoundResult::NotLoaded:
        return "NotLoaded";
    }
    // A value without a case above reads as a failure.
    return "Fail";
}

// The meaning of value depends on the kind: the new setting for parameters, states and switches,
// the result's text for banks. The playing id is shown for single sounds only.
std::string SoundLogEntry::Line() const {
    const std::string on = objectName.empty() ? std::string() : " on " + objectName;
    const std::string id = " (playing " + std::to_string(playingId) + ")";
    switch (kind) {
    case SoundLogKind::Post:
        return "post " + name + on + id;
    case SoundLogKind::PostFailed:
        return "post " + name + on + " failed";
    case SoundLogKind::End:
        return "end " + name + on + id;
    case SoundLogKind::Stop:
        return "stop " + name + on + id;
    case SoundLogKind::StopAll:
        return "stop all" + on;
    case SoundLogKind::Parameter:
        return "parameter " + name + " = " + value + on;
    case SoundLogKind::State:
        return "state " + name + " = " + value;
    case SoundLogKind::Switch:
        return "switch " + name + " = " + value + on;
    case SoundLogKind::BankLoad:
        return "load bank " + name + ": " + value;
    case SoundLogKind::BankUnload:
        return "unload bank " + name + ": " + value;
    }
    return name;
}

SoundEngine::SoundEngine(Engine::World& w) : world(w) {
    // The hook captures this, so the destructor must remove it; otherwise the world would call
    // Update on a destroyed engine.
    lateHook = world.AddFrameHook(Engine::FramePhase::Late, [this] { Update(); });
}

SoundEngine::~SoundEngine() {
    world.RemoveFrameHook(lateHook);
}

SoundEngine& SoundEngine::Of(Engine::World& world) {
    return world.Service<SoundEngine>();
}

// Opens the gate that LoadBank, LoadBankAsync and Post check. Parameters, states and switches can
// be set before it.
bool SoundEngine::Initialize() {
    initialized = true;
    return true;
}

// --- banks ----------------------------------------------------------------------

std::shared_ptr<const SoundBankDefinition> SoundEngine::Definition(const std::string& name) {
    const std::string key = BankKey(name);
    if (auto it = definitions.find(key); it != definitions.end()) return it->second;
    const std::string file = BankFileName(name);
    const std::string path = "Sound/" + file;
    auto text = Engine::Resources::LoadText(path);
    // A missing file is not cached, so a later load looks for it again. LoadNow relies on this
    // difference: a null result with the key present in definitions means an invalid file, without
    // it a missing one.
    if (!text) return nullptr;
    auto definition = SoundBankDefinition::Parse(file, *text, path + ".json", world.console);
    // A bad file is reported once and not read again in this world.
    definitions[key] = definition;
    return definition;
}

// Supplies a bank from text: it is stored under the key Definition looks up first, so no file is
// read for it. A failed parse leaves an earlier definition in place. A bank already loaded keeps
// the definition it was loaded with until it is unloaded and loaded again.
bool SoundEngine::DefineBank(std::string_view bankName, std::string_view json, std::string_view sourceName) {
    auto definition = SoundBankDefinition::Parse(BankFileName(bankName), json, sourceName, world.console);
    if (!definition) return false;
    definitions[BankKey(bankName)] = definition;
    return true;
}

// The common part of both ways to load. The id comes from the folded key, so "Common.bnk" and
// "common" set the same bankId, and it is set even when the load fails. A second load changes
// nothing and needs no matching second unload. The path is checked before Definition uses the name
// to read a resource.
SoundResult SoundEngine::LoadNow(const std::string& name, BankId& bankId, uint64_t handle) {
    bankId = SoundNameToId(BankKey(name));
    for (const LoadedBank& b : loadedBanks)
        if (b.definition->id == bankId) return SoundResult::AlreadyLoaded;
    if (!Engine::Resources::IsSafePath("Sound/" + BankFileName(name))) {
        Error("Sound bank \"" + name + "\" has an invalid name");
        return SoundResult::Fail;
    }
    auto definition = Definition(name);
    if (!definition) {
        if (definitions.contains(BankKey(name))) {
            Error("Sound bank \"" + name + "\" could not be loaded: its definition is invalid");
            return SoundResult::InvalidBank;
        }
        Error("Sound bank \"" + name + "\" was not found (Sound/" + BankFileName(name) + ".json)");
        return SoundResult::BankNotFound;
    }
    loadedBanks.push_back({definition, handle});
    // Makes the bank's names known to NameOf, so events posted later by id can be logged by name.
    Remember(*definition);
    return SoundResult::Success;
}

// Loads before returning and leaves one log entry whatever the result. The bank is stored with
// handle 0, as handles are given out by the asynchronous path.
SoundResult SoundEngine::LoadBank(std::string_view bankName, BankId& bankId, int /*memoryPoolId*/) {
    const std::string name(bankName);
    bankId = name.empty() ? 0 : SoundNameToId(BankKey(name));
    SoundResult result;
    if (!initialized) {
        Error("Sound engine is not initialised; bank \"" + name + "\" not loaded");
        result = SoundResult::NotInitialized;
    } else if (name.empty()) {
        Error("A sound bank needs a name");
        result = SoundResult::Fail;
    } else {
        result = LoadNow(name, bankId, 0);
    }
    Record(SoundLogKind::BankLoad, name, ToString(result));
    return result;
}

// Success here means only that the request was queued; the real result comes through the callback.
// Before Initialize nothing is queued and the callback is not called. An empty name is queued too
// and reported as Fail later.
SoundResult SoundEngine::LoadBankAsync(std::string_view bankName, BankLoadCallback callback,
                                       SoundCookie cookie, BankId& bankId, int memoryPoolId) {
    const std::string name(bankName);
    bankId = name.empty() ? 0 : SoundNameToId(BankKey(name));
    if (!initialized) {
        Error("Sound engine is not initialised; bank \"" + name + "\" not loaded");
        Record(SoundLogKind::BankLoad, name, ToString(SoundResult::NotInitialized));
        return SoundResult::NotInitialized;
    }
    // The request waits for a later frame: one made in frame 10 completes in the Late pass of
    // frame 11 at the earliest, even when made from another load's callback.
    pendingLoads.push_back(
        {name, bankId, std::move(callback), cookie, memoryPoolId, world.time.frameCount + 1});
    return SoundResult::Success;
}

void SoundEngine::CompleteBankLoads() {
    if (pendingLoads.empty()) return;
    // Due requests are moved to a local list first, so a callback may call LoadBankAsync and add
    // to pendingLoads without disturbing the loop that runs it.
    std::vector<PendingBankLoad> ready;
    std::erase_if(pendingLoads, [&](PendingBankLoad& p) {
        if (p.readyFrame > world.time.frameCount) return false;
        ready.push_back(std::move(p));
        return true;
    });
    for (PendingBankLoad& p : ready) {
        BankId id = p.bankId;
        // A handle is used up even by a load that fails. The callback receives it on Success and 0
        // otherwise, AlreadyLoaded included.
        const uint64_t handle = nextBankHandle++;
        const SoundResult result = p.name.empty() ? SoundResult::Fail : LoadNow(p.name, id, handle);
        Record(SoundLogKind::BankLoad, p.name, ToString(result));
        if (!p.callback) continue;
        // Caught for each callback, so one that throws does not keep the other finished loads from
        // being reported.
        try {
            p.callback(id, result == SoundResult::Success ? handle : 0, result, p.memoryPoolId, p.cookie);
        } catch (const std::exception& e) {
            Error(std::string("Sound bank load callback failed: ") + e.what());
        } catch (...) {
            Error("Sound bank load callback failed");
        }
    }
}

// The bank is found by name alone; the handle is ignored. Its playing sounds are stopped too, and
// their callbacks follow in a later DeliverEnds. The definition stays cached, so loading the bank
// again does not read its file again.
SoundResult SoundEngine::UnloadBank(std::string_view bankName, uint64_t /*bankHandle*/) {
    const std::string name(bankName);
    const BankId id = SoundNameToId(BankKey(name));
    auto it = std::find_if(loadedBanks.begin(), loadedBanks.end(),
                           [id](const LoadedBank& b) { return b.definition->id == id; });
    SoundResult result = SoundResult::Success;
    if (it == loadedBanks.end()) {
        result = SoundResult::NotLoaded;
    } else {
        loadedBanks.erase(it);
        StopWhere([id](const Instance& i) { return i.bankId == id; });
    }
    Record(SoundLogKind::BankUnload, name, ToString(result));
    return result;
}

bool SoundEngine::IsBankLoaded(std::string_view bankName) const {
    const BankId id = SoundNameToId(BankKey(bankName));
    return std::any_of(loadedBanks.begin(), loadedBanks.end(),
                       [id](const LoadedBank& b) { return b.definition->id == id; });
}

// --- events ---------------------------------------------------------------------

const SoundEventDefinition* SoundEngine::FindLoadedEvent(uint32_t eventId, BankId& bankId) const {
    // Banks are searched in the order they were loaded, so the first one wins when two hold the
    // same event. bankId is left alone when none does.
    for (const LoadedBank& b : loadedBanks)
        if (const SoundEventDefinition* e = b.definition->FindEvent(eventId)) {
            bankId = b.definition->id;
            return e;
        }
    return nullptr;
}

PlayingId SoundEngine::PostEvent(std::string_view eventName, Engine::SceneObject* gameObject, uint32_t flags,
                                 SoundEventCallback callback, SoundCookie cookie) {
    // Remembered before posting, so that even an event no bank holds is logged by its name instead
    // of as "#" and a number.
    Remember(eventName);
    return Post(SoundNameToId(eventName), gameObject, flags, std::move(callback), cookie);
}

PlayingId SoundEngine::PostEvent(uint32_t eventId, Engine::SceneObject* gameObject, uint32_t flags,
                                 SoundEventCallback callback, SoundCookie cookie) {
    return Post(eventId, gameObject, flags, std::move(callback), cookie);
}

// Returns the new playing id, or 0 after an error and a PostFailed entry. On failure the callback
// is dropped without being called.
PlayingId SoundEngine::Post(uint32_t eventId, Engine::SceneObject* gameObject, uint32_t flags,
                            SoundEventCallback callback, SoundCookie cookie) {
    const std::string name = NameOf(eventId);
    const std::string objectName = gameObject ? gameObject->Name() : std::string();
    auto fail = [&](const std::string& why) {
        Error("Sound event " + name + " was not posted: " + why);
        Record(SoundLogKind::PostFailed, name, {}, objectName);
        return PlayingId{0};
    };
    if (!initialized) return fail("the sound engine is not initialised");
    if (!gameObject) return fail("no sound object was given");
    BankId bankId = 0;
    const SoundEventDefinition* event = FindLoadedEvent(eventId, bankId);
    if (!event) {
        // Sorts out the reason for the message: a known definition that is not loaded, or no known
        // one at all. The null test is needed because invalid files are cached as null.
        const bool inSomeBank = std::any_of(definitions.begin(), definitions.end(), [eventId](const auto& d) {
            return d.second && d.second->FindEvent(eventId);
        });
        return fail(inSomeBank ? "its bank is not loaded" : "no loaded bank holds it");
    }

    PlayingId id = nextPlayingId++;
    // 0 means a failed post, so the counter steps over it when it wraps.
    if (nextPlayingId == 0) nextPlayingId = 1;
    // The instance copies the name, length and loop flag, so it does not depend on the bank
    // staying loaded. Its start is on the unscaled clock, the same one DeliverEnds compares with.
    Instance instance{id,
                      eventId,
                      event->name,
                      bankId,
                      Engine::Ref<Engine::SceneObject>(gameObject),
                      objectName,
                      flags,
                      std::move(callback),
                      cookie,
                      world.time.unscaledTime,
                      event->length,
                      event->loop};
    // Logged before the action runs, so a Stop event's own "post" line comes ahead of the "stop"
    // lines it causes.
    Record(SoundLogKind::Post, event->name, {}, objectName, id);

    switch (event->action) {
    case SoundActionKind::Play:
        break;
    case SoundActionKind::Stop: {
        const Engine::SceneObject* scope = event->stopOnPostedObject ? gameObject : nullptr;
        StopWhere([event, scope](const Instance& i) {
            if (scope && i.gameObject.Get() != scope) return false;
            return std::any_of(event->stopTargets.begin(), event->stopTargets.end(),
                               [&i](const std::string& t) { return NameMatches(t, i.eventName); });
        });
        instance.length = 0.0f;
        instance.loop = false;
        break;
    }
    case SoundActionKind::SetState:
        SetState(event->group, event->value);
        break;
    case SoundActionKind::SetSwitch:
        SetSwitch(event->group, event->value, gameObject);
        break;
    }
    // Added after the action, so a Stop whose pattern matches its own name does not stop itself.
    // Stop, state and switch events have length 0 and end in the next DeliverEnds, which is how
    // their callbacks are still reached.
    playing.push_back(std::move(instance));
    return id;
}

// Moves the matching sounds from playing to ended at once, so IsPlaying is false right after, but
// calls no callback. DeliverEnds does that later, which keeps game code from running in the middle
// of this walk through playing.
void SoundEngine::StopWhere(const std::function<bool(const Instance&)>& match) {
    std::erase_if(playing, [&](Instance& i) {
        if (!match(i)) return false;
        i.stopped = true;
        Record(SoundLogKind::Stop, i.eventName, {}, i.objectName, i.playingId);
        ended.push_back(std::move(i));
        return true;
    });
}

void SoundEngine::StopPlayingId(PlayingId playingId) {
    StopWhere([playingId](const Instance& i) { return i.playingId == playingId; });
}

// A null object stops everything. The "stop all" entry is logged even when nothing was playing.
void SoundEngine::StopAll(Engine::SceneObject* gameObject) {
    Record(SoundLogKind::StopAll, {}, {}, gameObject ? gameObject->Name() : std::string());
    StopWhere([gameObject](const Instance& i) { return !gameObject || i.gameObject.Get() == gameObject; });
}

// Answers by the list and not by the clock: a sound past its length still counts until DeliverEnds
// removes it. PlayingCount works the same way.
bool SoundEngine::IsPlaying(PlayingId playingId) const {
    return std::any_of(playing.begin(), playing.end(),
                       [playingId](const Instance& i) { return i.playingId == playingId; });
}

int SoundEngine::PlayingCount(std::string_view eventName, const Engine::SceneObject* gameObject) const {
    const uint32_t id = SoundNameToId(eventName);
    return static_cast<int>(std::count_if(playing.begin(), playing.end(), [&](const Instance& i) {
        return i.eventId == id && (!gameObject || i.gameObject.Get() == gameObject);
    }));
}

void SoundEngine::Update() {
    try {
        // Loads come before ends, so a zero-length event posted by a load callback already ends in
        // this same pass.
        CompleteBankLoads();
        DeliverEnds();
        // Per-object values of objects that are gone are of no further use.
        for (auto it = objectValues.begin(); it != objectValues.end();)
            it = it->second.object ? std::next(it) : objectValues.erase(it);
    } catch (const std::exception& e) {
        Error(std::string("Sound engine update failed: ") + e.what());
    }
}

void SoundEngine::DeliverEnds() {
    const double now = world.time.unscaledTime;
    // Sounds stopped since the last pass are reported first, then those found finished below.
    // Working on a local list lets callbacks add to playing and ended freely.
    std::vector<Instance> finished = std::move(ended);
    ended.clear();
    std::erase_if(playing, [&](Instance& i) {
        // A sound object that is gone takes its sounds with it.
        const bool gone = !i.gameObject;
        // The small margin absorbs rounding: a length of 0.4 is held as a float of about
        // 0.400000006, so exactly 0.4 seconds elapsed would otherwise fall short. A looping sound
        // does not run out.
        const bool ranOut = !i.loop && now - i.start >= static_cast<double>(i.length) - 1e-6;
        if (!gone && !ranOut) return false;
        // Tells the callback why the sound ended: true when its object is gone, false when it ran
        // its length. Sounds from StopWhere already carry true.
        i.stopped = gone;
        finished.push_back(std::move(i));
        return true;
    });
    // Reports made by callbacks (new posts, stops) wait for the next late pass.
    for (Instance& i : finished) {
        Record(SoundLogKind::End, i.eventName, {}, i.objectName, i.playingId);
        // The end is logged for each finished sound, but the callback needs the flag given at
        // posting. A stopped sound therefore has both a "stop" and an "end" line.
        if (!(i.flags & SoundCallbackEndOfEvent) || !i.callback) continue;
        const SoundEventInfo info{i.playingId, i.eventId, i.eventName, i.gameObject, i.stopped};
        try {
            i.callback(i.cookie, SoundCallbackType::EndOfEvent, info);
        } catch (const std::exception& e) {
            Error("End-of-event callback of " + i.eventName + " failed: " + e.what());
        } catch (...) {
            Error("End-of-event callback of " + i.eventName + " failed");
        }
    }
}

// --- game parameters, states, switches --------------------------------------------

SoundEngine::ObjectValues* SoundEngine::ValuesOf(const Engine::SceneObject* gameObject) {
    if (!gameObject) return nullptr;
    auto it = objectValues.find(gameObject->GetInstanceID());
    return it == objectValues.end() || !it->second.object ? nullptr : &it->second;
}

// Creates the entry on first use. The object must not be null; callers check that. The stored
// reference is what lets Update drop the entry once the object is gone.
SoundEngine::ObjectValues& SoundEngine::ValuesFor(Engine::SceneObject* gameObject) {
    ObjectValues& values = objectValues[gameObject->GetInstanceID()];
    values.object = Engine::Ref<Engine::SceneObject>(gameObject);
    return values;
}

void SoundEngine::SetRTPCValue(std::string_view name, float value, Engine::SceneObject* gameObject) {
    Remember(name);
    SetRTPCValue(SoundNameToId(name), value, gameObject);
}

// A value set on an object is kept apart from the global one and does not change it.
void SoundEngine::SetRTPCValue(uint32_t parameterId, float value, Engine::SceneObject* gameObject) {
    if (gameObject)
        ValuesFor(gameObject).parameters[parameterId] = value;
    else
        parameters[parameterId] = value;
    Record(SoundLogKind::Parameter, NameOf(parameterId), FormatValue(value),
           gameObject ? gameObject->Name() : std::string());
}

std::optional<float> SoundEngine::GetRTPCValue(uint32_t parameterId,
                                               const Engine::SceneObject* gameObject) const {
    // The object's own value comes first, then the global one. With 0.8 global and 0.3 on one
    // object, that object reads 0.3 and others read 0.8; nullopt means neither was set.
    if (gameObject) {
        auto it = objectValues.find(gameObject->GetInstanceID());
        if (it != objectValues.end() && it->second.object) {
            auto p = it->second.parameters.find(parameterId);
            if (p != it->second.parameters.end()) return p->second;
        }
    }
    auto it = parameters.find(parameterId);
    if (it == parameters.end()) return std::nullopt;
    return it->second;
}

void SoundEngine::SetState(std::string_view stateGroup, std::string_view state) {
    Remember(stateGroup);
    Remember(state);
    SetState(SoundNameToId(stateGroup), SoundNameToId(state));
}

void SoundEngine::SetState(uint32_t stateGroupId, uint32_t stateId) {
    states[stateGroupId] = stateId;
    Record(SoundLogKind::State, NameOf(stateGroupId), NameOf(stateId));
}

// 0 stands for a group that was not set. GetSwitch answers the same for an unset switch, a null
// object or one that is gone.
uint32_t SoundEngine::GetState(uint32_t stateGroupId) const {
    auto it = states.find(stateGroupId);
    return it == states.end() ? 0 : it->second;
}

void SoundEngine::SetSwitch(std::string_view switchGroup, std::string_view switchState,
                            Engine::SceneObject* gameObject) {
    Remember(switchGroup);
    Remember(switchState);
    SetSwitch(SoundNameToId(switchGroup), SoundNameToId(switchState), gameObject);
}

void SoundEngine::SetSwitch(uint32_t switchGroupId, uint32_t switchStateId, Engine::SceneObject* gameObject) {
    // Unlike a parameter, a switch has no global value to fall back on, so a missing object is an
    // error and nothing is stored.
    if (!gameObject) {
        Error("Switch " + NameOf(switchGroupId) + " was not set: no sound object was given");
        return;
    }
    ValuesFor(gameObject).switches[switchGroupId] = switchStateId;
    Record(SoundLogKind::Switch, NameOf(switchGroupId), NameOf(switchStateId), gameObject->Name());
}

uint32_t SoundEngine::GetSwitch(uint32_t switchGroupId, const Engine::SceneObject* gameObject) const {
    if (!gameObject) return 0;
    auto it = objectValues.find(gameObject->GetInstanceID());
    if (it == objectValues.end() || !it->second.object) return 0;
    auto s = it->second.switches.find(switchGroupId);
    return s == it->second.switches.end() ? 0 : s->second;
}

// --- names and the log ------------------------------------------------------------

void SoundEngine::Remember(std::string_view name) {
    // try_emplace keeps the first spelling seen for an id; later ones that give the same id do not
    // replace it.
    if (!name.empty()) names.try_emplace(SoundNameToId(name), name);
}

void SoundEngine::Remember(const SoundBankDefinition& bank) {
    Remember(bank.name);
    for (const std::string& n : bank.declaredNames)
        Remember(n);
}

std::string SoundEngine::NameOf(uint32_t id) const {
    auto it = names.find(id);
    return it == names.end() ? "#" + std::to_string(id) : it->second;
}

std::vector<std::string> SoundEngine::LogLines() const {
    std::vector<std::string> lines;
    lines.reserve(log.size());
    for (const SoundLogEntry& e : log)
        lines.push_back(e.Line());
    return lines;
}

void SoundEngine::Record(SoundLogKind kind, std::string name, std::string value, std::string objectName,
                         PlayingId playingId) {
    SoundLogEntry entry{
        kind, world.time.frameCount, std::move(name), std::move(value), std::move(objectName), playingId};
    log.push_back(std::move(entry));
    // Dropping the oldest entries bounds the memory of a long run, so LogLines shows the most
    // recent events, oldest first.
    while (log.size() > MAX_LOG_ENTRIES)
        log.pop_front();
}

void SoundEngine::Error(const std::string& text) {
    world.console.LogError(text);
}

} // namespace Platform
