/*
 * Holds the generated sound id constants against the hash of their project names, the shipped bank
 * files and a running sound engine. The id lists are expanded into one vector of entries per group
 * at namespace scope, and the tests loop over those vectors, so a new list row is covered without
 * further code here. States and switches have no such vector and are compared through constants
 * written out by hand. Several tests read the bank files below the resource root, so those must be
 * in place.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/sound/SoundIds.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundBankDefinition.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundId.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Platform::SoundNameToId;

namespace {

/// One entry of a generated group: its C++ name, its project name, the id
/// written into the table, and the constant as the compiler sees it.
struct Entry {
    std::string entry;
    std::string name;
    uint32_t listed;
    uint32_t constant;
};

// The same token is used twice: #entry turns it into text for the spelling check, and
// SoundIds::group::entry looks up the real constant. A listed name without a constant therefore
// fails to compile. The trailing comma lets the rows follow one another inside a braced
// initializer.
#define ZUNT_TEST_ENTRY(group, entry, name, id) Entry{#entry, name, id, SoundIds::group::entry},
#define ZUNT_TEST_EVENT(entry, name, id) ZUNT_TEST_ENTRY(EVENTS, entry, name, id)
#define ZUNT_TEST_BANK(entry, name, id) ZUNT_TEST_ENTRY(BANKS, entry, name, id)
#define ZUNT_TEST_BUS(entry, name, id) ZUNT_TEST_ENTRY(BUSSES, entry, name, id)
#define ZUNT_TEST_PARAMETER(entry, name, id) ZUNT_TEST_ENTRY(GAME_PARAMETERS, entry, name, id)

// The list macro takes another macro as its argument and applies it to its rows, so this one line
// becomes one Entry for each listed event.
const std::vector<Entry> EVENT_ENTRIES = {ZUNT_VR_SOUND_IDS_EVENTS(ZUNT_TEST_EVENT)};
const std::vector<Entry> BANK_ENTRIES = {ZUNT_VR_SOUND_IDS_BANKS(ZUNT_TEST_BANK)};
const std::vector<Entry> BUS_ENTRIES = {ZUNT_VR_SOUND_IDS_BUSSES(ZUNT_TEST_BUS)};
const std::vector<Entry> PARAMETER_ENTRIES = {ZUNT_VR_SOUND_IDS_GAME_PARAMETERS(ZUNT_TEST_PARAMETER)};

/// The entry name the sound project gives an item: upper case, blanks as
/// underscores, and an underscore before a leading digit.
std::string EntryNameOf(const std::string& name) {
    // "2dse" becomes "2DSE" and then "_2DSE", since a C++ identifier cannot begin with a digit;
    // "master audio bus" becomes "MASTER_AUDIO_BUS".
    std::string out;
    // The cast to unsigned char matters where char is signed: std::toupper has undefined behaviour
    // for negative values other than EOF.
    for (char c : name) out += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!out.empty() && std::isdigit(static_cast<unsigned char>(out[0]))) out.insert(out.begin(), '_');
    return out;
}

// Brings bank names and file names to one letter case before they are compared.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// The bank files shipped in resources/Sound, by file name without extension.
std::vector<std::string> ShippedBankFiles() {
    std::vector<std::string> names;
    // The iteration order is unspecified, so callers must not rely on the order of the names. A
    // missing directory throws here.
    for (const auto& file : std::filesystem::directory_iterator(Engine::Resources::Root() + "/Sound"))
        if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
    return names;
}

// Gives a null value when the text cannot be loaded and a discarded one when it does not parse,
// because the last argument of parse turns exceptions off. Neither is an object, so one
// is_object() check in the caller covers both failures.
nlohmann::json ReadBankJson(const std::string& bank) {
    auto text = Engine::Resources::LoadText("Sound/" + bank);
    if (!text) return {};
    return nlohmann::json::parse(*text, nullptr, false);
}

TEST(SoundIds, KnownIdsOfTheSoundProject) {
    struct Case {
        uint32_t id;
        uint32_t expected;
        const char* what;
    };
    // The expected ids are literals and not calls to SoundNameToId, so a change that altered the
    // hash and the table together would still show up here. The two volbgm rows share a number
    // because the id depends on the name alone and not on the group.
    const Case cases[] = {
        {SoundIds::BANKS::INIT, 1355168291u, "init"},
        {SoundIds::STATES::LANGUAGE::GROUP, 2441027675u, "language"},
        {SoundIds::STATES::TIME::GROUP, 2654366170u, "time"},
        {SoundIds::SWITCHES::RARITY::GROUP, 2242231396u, "rarity"},
        {SoundIds::BUSSES::VOLBGM, 2245059422u, "volbgm (bus)"},
        {SoundIds::GAME_PARAMETERS::VOLBGM, 2245059422u, "volbgm (game parameter)"},
        {SoundIds::BUSSES::_2DSE, 1423602859u, "2dse"},
        {SoundIds::BUSSES::MASTER_AUDIO_BUS, 3803692087u, "master audio bus"},
        {SoundIds::EVENTS::STOP_VO, 2926944661u, "stop_vo"},
        {SoundIds::STATES::LANGUAGE::STATE::EN, 1819748192u, "en"},
        {SoundIds::STATES::LANGUAGE::STATE::JP, 1735860063u, "jp"},
        {SoundIds::STATES::TIME::STATE::DAY, 311764537u, "day"},
        {SoundIds::STATES::TIME::STATE::NIGHT, 1011622525u, "night"},
        {SoundIds::SWITCHES::RARITY::SWITCH::NORMAL, 1160234136u, "normal"},
        {SoundIds::SWITCHES::RARITY::SWITCH::RARE, 2127292149u, "rare"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.id, c.expected) << c.what;
    EXPECT_EQ(SoundNameToId(""), 2166136261u) << "the empty name is the offset basis";
    // An item that two groups share has one id.
    EXPECT_EQ(SoundIds::BANKS::VOICE, SoundIds::BUSSES::VOICE);
    EXPECT_EQ(SoundIds::BUSSES::VOLSE, SoundIds::GAME_PARAMETERS::VOLSE);
    EXPECT_EQ(SoundIds::BUSSES::VOLVOICE, SoundIds::GAME_PARAMETERS::VOLVOICE);
}

TEST(SoundIds, EveryEntryIsTheHashOfItsProjectNameAndNamedAfterIt) {
    const std::pair<const char*, const std::vector<Entry>*> groups[] = {
        {"EVENTS", &EVENT_ENTRIES}, {"BANKS", &BANK_ENTRIES}, {"BUSSES", &BUS_ENTRIES},
        {"GAME_PARAMETERS", &PARAMETER_ENTRIES}};
    for (const auto& [group, entries] : groups) {
        std::set<std::string> seen;
        for (const Entry& e : *entries) {
            // The checks form a chain: the listed id equals the hash of the name, and the constant
            // equals the listed id, so the constant is the hash too. The spelling is checked apart
            // from that, by rebuilding it from the project name.
            EXPECT_EQ(e.listed, SoundNameToId(e.name)) << group << "." << e.entry;
            EXPECT_EQ(e.constant, e.listed) << group << "." << e.entry;
            EXPECT_EQ(e.entry, EntryNameOf(e.name)) << group << "." << e.entry;
            EXPECT_TRUE(seen.insert(e.entry).second) << group << "." << e.entry << " listed twice";
        }
    }
    // The loops above would pass on a shortened list, so the sizes are pinned as well. They have
    // to be changed together with the table when entries are added or removed.
    EXPECT_EQ(EVENT_ENTRIES.size(), 653u);
    EXPECT_EQ(BANK_ENTRIES.size(), 7u);
    EXPECT_EQ(BUS_ENTRIES.size(), 11u);
    EXPECT_EQ(PARAMETER_ENTRIES.size(), 4u);

    // Distinct events must not collide, or posting one would play another.
    std::set<uint32_t> ids;
    // Uniqueness is asked for within the events only. Across groups equal ids are expected, as
    // with the voice bank and the voice bus.
    for (const Entry& e : EVENT_ENTRIES) EXPECT_TRUE(ids.insert(e.listed).second) << e.entry;

    // The names whose spelling the project fixed, letter for letter.
    EXPECT_EQ(SoundIds::EVENTS::PLAY_MV_SE_AMBINENCE_FISHING, SoundNameToId("play_mv_se_ambinence_fishing"));
    EXPECT_EQ(SoundIds::EVENTS::PLAY_MV_SE_RANKBORAD, SoundNameToId("play_mv_se_rankborad"));
    EXPECT_EQ(SoundIds::EVENTS::PLAY_MV_SE_CASHER, SoundNameToId("play_mv_se_casher"));
    EXPECT_EQ(SoundIds::EVENTS::PLAY_VO_ELSU_0001, SoundNameToId("play_vo_elsu_0001"));
    EXPECT_EQ(SoundIds::EVENTS::PLAY_VO_ELSU_0469, SoundNameToId("play_vo_elsu_0469"));
}

// The table and the bank data describe one sound project: every event id
// names an event that exactly one shipped bank defines, and every event a
// bank defines has its id; every bank id names a shipped bank file and
// every bank file is in the table.
TEST(SoundIds, EventsAndBanksMatchTheShippedBankData) {
    Engine::World world;
    ConsoleCapture capture(world.console);

    std::map<std::string, std::string> bankOfEvent; // event name -> bank
    const std::vector<std::string> files = ShippedBankFiles();
    for (const std::string& file : files) {
        auto text = Engine::Resources::LoadText("Sound/" + file);
        // An assertion that ends the test, because the text is dereferenced on the next line.
        ASSERT_TRUE(text) << file;
        auto bank = Platform::SoundBankDefinition::Parse(file, *text, "Sound/" + file + ".json", world.console);
        ASSERT_TRUE(bank) << file;
        for (const auto& event : bank->events) {
            // emplace leaves an existing entry untouched, so on a duplicate it->second still names
            // the first bank and the message can give both.
            auto [it, added] = bankOfEvent.emplace(event.name, file);
            EXPECT_TRUE(added) << event.name << " is defined by both " << it->second << " and " << file;
        }
    }
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0) << "the shipped banks parse cleanly";

    std::set<std::string> listedEvents;
    // The comparison runs in two directions: this loop finds listed events that no bank defines,
    // the one after it finds bank events without an id. Separate loops let a failure name the
    // single event.
    for (const Entry& e : EVENT_ENTRIES) {
        listedEvents.insert(e.name);
        EXPECT_TRUE(bankOfEvent.contains(e.name)) << "no shipped bank defines " << e.name;
    }
    for (const auto& [event, bank] : bankOfEvent)
        EXPECT_TRUE(listedEvents.contains(event)) << event << " of bank " << bank << " has no id in SoundIds::EVENTS";

    std::set<std::string> listedBanks;
    // Both sides are lowered, so a bank whose table name and file name differ only in case still
    // matches. Sets make the directory order irrelevant.
    for (const Entry& e : BANK_ENTRIES) listedBanks.insert(Lower(e.name));
    std::set<std::string> shipped;
    for (const std::string& file : files) shipped.insert(Lower(file));
    EXPECT_EQ(listedBanks, shipped);
}

TEST(SoundIds, BanksLoadUnderTheirIds) {
    Engine::World world;
    ConsoleCapture capture(world.console);
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    sound.Initialize();
    for (const Entry& e : BANK_ENTRIES) {
        // LoadBank fills this in; the next check compares it with the constant from the table.
        Platform::BankId id = 0;
        EXPECT_EQ(sound.LoadBank(e.name, id), Platform::SoundResult::Success) << e.name;
        EXPECT_EQ(id, e.constant) << e.name;
    }
    // Posting by id finds the events of the loaded banks.
    Engine::SceneObject* listener = world.CreateObject("Listener");
    // All listed banks are loaded by now, so the test need not know which of them holds an event.
    // A result of 0 counts as a failed post.
    EXPECT_NE(sound.PostEvent(SoundIds::EVENTS::PLAY_MV_SE_BUTTON, listener), 0u);
    EXPECT_NE(sound.PostEvent(SoundIds::EVENTS::PLAY_VO_ELSU_BLANK, listener), 0u);
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

// The init bank declares the busses, game parameters, states and switches; its
// set-events set them to the very ids of the table.
TEST(SoundIds, ParametersStatesAndSwitchesMatchTheInitBank) {
    const nlohmann::json init = ReadBankJson("Init");
    // Ends the test on a missing or malformed file, since the lookups below need an object.
    ASSERT_TRUE(init.is_object());

    const std::pair<const char*, const std::vector<Entry>*> lists[] = {{"parameters", &PARAMETER_ENTRIES},
                                                                       {"busses", &BUS_ENTRIES}};
    for (const auto& [key, entries] : lists) {
        std::set<uint32_t> declared, listed;
        // The key must be present: init is const, so operator[] cannot insert a missing one.
        for (const auto& name : init[key]) declared.insert(SoundNameToId(name.get<std::string>()));
        for (const Entry& e : *entries) listed.insert(e.constant);
        EXPECT_EQ(declared, listed) << key;
    }

    using Groups = std::map<uint32_t, std::set<uint32_t>>;
    // Turns an object of group names with value lists into hashed ids. A group with an empty list
    // does not appear in the result, because the map is touched only in the inner loop.
    auto declared = [&init](const char* key) {
        Groups groups;
        for (const auto& [group, values] : init[key].items())
            for (const auto& v : values) groups[SoundNameToId(group)].insert(SoundNameToId(v.get<std::string>()));
        return groups;
    };
    const Groups states = {
        {SoundIds::STATES::LANGUAGE::GROUP, {SoundIds::STATES::LANGUAGE::STATE::EN, SoundIds::STATES::LANGUAGE::STATE::JP}},
        {SoundIds::STATES::TIME::GROUP, {SoundIds::STATES::TIME::STATE::DAY, SoundIds::STATES::TIME::STATE::NIGHT}},
    };
    const Groups switches = {
        {SoundIds::SWITCHES::RARITY::GROUP,
         {SoundIds::SWITCHES::RARITY::SWITCH::NORMAL, SoundIds::SWITCHES::RARITY::SWITCH::RARE}},
    };
    EXPECT_EQ(declared("states"), states);
    EXPECT_EQ(declared("switches"), switches);

    Engine::World world;
    ConsoleCapture capture(world.console);
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    sound.Initialize();
    Platform::BankId id = 0;
    ASSERT_EQ(sound.LoadBank("Init", id), Platform::SoundResult::Success);
    Engine::SceneObject* fish = world.CreateObject("Fish");
    struct Case {
        uint32_t event;
        uint32_t group;
        uint32_t value;
        bool isSwitch;
    };
    // Each group is set twice to different values, JP then EN and RARE then NORMAL. A getter that
    // returned a fixed default would fail one of the two.
    const Case cases[] = {
        {SoundIds::EVENTS::SET_STATE_JP, SoundIds::STATES::LANGUAGE::GROUP, SoundIds::STATES::LANGUAGE::STATE::JP, false},
        {SoundIds::EVENTS::SET_STATE_EN, SoundIds::STATES::LANGUAGE::GROUP, SoundIds::STATES::LANGUAGE::STATE::EN, false},
        {SoundIds::EVENTS::SET_SWITCH_RARE, SoundIds::SWITCHES::RARITY::GROUP, SoundIds::SWITCHES::RARITY::SWITCH::RARE, true},
        {SoundIds::EVENTS::SET_SWITCH_NORMAL, SoundIds::SWITCHES::RARITY::GROUP,
         SoundIds::SWITCHES::RARITY::SWITCH::NORMAL, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(sound.PostEvent(c.event, fish), 0u);
        // A switch is read for the object the event was posted on, a state without any object.
        EXPECT_EQ(c.isSwitch ? sound.GetSwitch(c.group, fish) : sound.GetState(c.group), c.value);
    }
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

} // namespace
