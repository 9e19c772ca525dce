// Loads every packaged table and checks that the world they describe holds
// together: every id a record names exists, every text key resolves in every
// language, and the ids and texts the game's code relies on are there.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/masterdata/MasterAreaTargetCollection.h"
#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterCompetitionCollection.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishActivityCollection.h"
#include "game/foundation/masterdata/MasterFishAreaCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterFishSizeTableCollection.h"
#include "game/foundation/masterdata/MasterFishingPlayerCollection.h"
#include "game/foundation/masterdata/MasterHelpCollection.h"
#include "game/foundation/masterdata/MasterLocalizedDataCollection.h"
#include "game/foundation/masterdata/MasterNavigatorSpeechActionCollection.h"
#include "game/foundation/masterdata/MasterNavigatorSpeechCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/masterdata/MasterSystemStringsCollection.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/storage/KeyValueStore.h"

using namespace ZUNT::VR::Morv;

namespace {

// These names serve both as folder names for LanguagePath and as the expected result of
// LoadedFolder. A new entry also needs its own language code in EveryTableLoadsCleanly and raises
// the number of paths expected in the hash list.
const char* const LANGUAGES[] = {"ja", "zh-tw", "ko", "en"};

// Gives the tests a table's full record list to loop over. A table that did not load is reported
// as a failure and answered with an empty list, so the caller's loop runs zero times instead of
// reading through null.
template <class Table>
const typename Table::RecordList& AllOf() {
    auto list = Table::GetAllList();
    if (!list) {
        ADD_FAILURE() << Table::CLASS_NAME << " did not load";
        // Static because the function returns a reference; an ordinary local would be gone by the
        // time the caller reads it.
        static const typename Table::RecordList none;
        return none;
    }
    // The reference does not keep the table alive, so a caller must not destroy the table while
    // looping over its list.
    return *list;
}

class MasterDataValidatorTest : public GameDataTest::WorldTest {
protected:
    /// Every text key a record names, with where it was named.
    std::map<std::string, std::string> keys;

    // Notes a text key with the place that named it. emplace keeps the first place when several
    // records share a key, so a later message names only that one. An empty key fails at once but
    // is still stored. GoogleTest builds a new fixture for each test, so the map starts empty
    // every time and nothing gathered in one test reaches another.
    void Key(const LocalizedString& text, const std::string& where) {
        if (text.id.empty()) ADD_FAILURE() << where << " has an empty text key";
        keys.emplace(text.id, where);
    }

    // Reads a language's text file directly instead of through the localized collection. That lets
    // a test hold all languages side by side without switching the player's setting, and it lets
    // repeated keys be seen. An absent, unparsable or non-list file is reported and gives an empty
    // map.
    static std::map<std::string, std::string> LanguageRows(const char* folder) {
        std::map<std::string, std::string> rows;
        auto text = Engine::Resources::LoadText(MasterLocalizedDataCollection::LanguagePath(folder));
        Zunt::OrderedJson json;
        Zunt::JsonReadReport report;
        // The order matters: the text is tested before it is dereferenced, and the JSON is
        // inspected only after parsing has succeeded.
        if (!text || !Zunt::RecordJson::Parse(*text, json, report) || !json.is_array()) {
            ADD_FAILURE() << "text table of " << folder << " is unreadable";
            return rows;
        }
        for (const auto& row : json) {
            // A row without an id is filed under the empty string, so a second such row shows up
            // as a repeat. When a key repeats, the first value stays in the map.
            auto [it, inserted] = rows.emplace(row.value("id", ""), row.value("value", ""));
            if (!inserted) ADD_FAILURE() << folder << " repeats text key " << it->first;
        }
        return rows;
    }

    // A missing key reads as an empty string, so a search for a placeholder in it simply finds
    // nothing and the caller's check fails with its own message.
    static std::string Text(const std::map<std::string, std::string>& rows, const std::string& key) {
        auto it = rows.find(key);
        return it == rows.end() ? std::string() : it->second;
    }
};

// Touches every table so that each one is read from its resource, and looks at the console only at
// the end. Problems met while loading, such as a repeated key, are written there and would not
// make a list empty.
TEST_F(MasterDataValidatorTest, EveryTableLoadsCleanly) {
    EXPECT_FALSE(AllOf<MasterFishCollection>().empty());
    EXPECT_FALSE(AllOf<MasterFishActivityCollection>().empty());
    EXPECT_FALSE(AllOf<MasterFishAreaCollection>().empty());
    EXPECT_FALSE(AllOf<MasterFishSizeTableCollection>().empty());
    EXPECT_FALSE(AllOf<MasterEventCollection>().empty());
    EXPECT_FALSE(AllOf<MasterEventAreaCollection>().empty());
    EXPECT_FALSE(AllOf<MasterRegionCollection>().empty());
    EXPECT_FALSE(AllOf<MasterAreaTargetCollection>().empty());
    EXPECT_FALSE(AllOf<MasterCompetitionCollection>().empty());
    EXPECT_FALSE(AllOf<MasterFishingPlayerCollection>().empty());
    EXPECT_FALSE(AllOf<MasterPlayerLevelCollection>().empty());
    EXPECT_FALSE(AllOf<MasterRodCollection>().empty());
    EXPECT_FALSE(AllOf<MasterRodAbilityCollection>().empty());
    EXPECT_FALSE(AllOf<MasterBaitCollection>().empty());
    EXPECT_FALSE(AllOf<MasterShopItemCollection>().empty());
    EXPECT_FALSE(AllOf<MasterAvatarItemCollection>().empty());
    EXPECT_FALSE(AllOf<MasterAnnotationCollection>().empty());
    EXPECT_FALSE(AllOf<MasterHelpCollection>().empty());
    EXPECT_FALSE(AllOf<MasterNavigatorSpeechCollection>().empty());
    EXPECT_FALSE(AllOf<MasterNavigatorSpeechActionCollection>().empty());
    EXPECT_FALSE(AllOf<MasterSystemStringsCollection>().empty());
    for (const char* language : LANGUAGES) {
        // The stored integer decides which text folder is loaded: 22 must give ja, 41 zh-tw, 23 ko
        // and 10 en. The comparisons go through std::string so that they compare characters and
        // not pointers. A language without a branch of its own would fall through to 10.
        world.Store().SetInt("language", language == std::string("ja") ? 22 : language == std::string("zh-tw") ? 41
                                                                          : language == std::string("ko")   ? 23
                                                                                                            : 10);
        // A loaded text table keeps the language it was loaded with, so it is dropped to make the
        // next Instance call read the new setting. Asking IsLoaded first avoids loading a table
        // merely to destroy it.
        if (MasterLocalizedDataCollection::IsLoaded()) MasterLocalizedDataCollection::Instance()->Destroy();
        ASSERT_TRUE(MasterLocalizedDataCollection::Instance());
        EXPECT_EQ(MasterLocalizedDataCollection::Instance()->LoadedFolder(), language);
    }
    for (const auto& line : console.Lines()) ADD_FAILURE() << "unexpected console line: " << line.text;
}

// Checks each species by itself while collecting the rarities, model types and services in use.
// The collected values are compared after the loop, because a gap in the range can be seen only
// once every species has been visited.
TEST_F(MasterDataValidatorTest, FishSpeciesAreCompleteAndCatchable) {
    std::set<int> rarities, models;
    std::map<int, int> perService;
    for (const auto& fish : AllOf<MasterFishCollection>()) {
        // Attached to each check below, since a failure inside a loop would otherwise not tell
        // which record caused it.
        const std::string where = "fish " + std::to_string(fish->id);
        EXPECT_TRUE(MasterFishActivityCollection::Get(fish->fishActivityId)) << where;
        EXPECT_GE(fish->rarity, 1) << where;
        EXPECT_LE(fish->rarity, 5) << where;
        rarities.insert(fish->rarity);
        models.insert(static_cast<int>(fish->fishModelType));
        ++perService[static_cast<int>(fish->serviceType)];
        EXPECT_TRUE(fish->serviceType == FishServiceType::River || fish->serviceType == FishServiceType::Sea) << where;
        EXPECT_GT(fish->lengthMin, 0.0f) << where;
        // Strictly less, so a species of one fixed length fails as well.
        EXPECT_LT(fish->lengthMin, fish->lengthMax) << where;
        EXPECT_LT(fish->weightMin, fish->weightMax) << where;
        EXPECT_GT(fish->modelBaseLength, 0.0f) << where;
        EXPECT_GT(fish->shadowBaseLength, 0.0f) << where;
        EXPECT_GT(fish->health, 0) << where;
        EXPECT_GT(fish->defense, 0) << where;
        EXPECT_GT(fish->point, 0) << where;
        EXPECT_GT(fish->battleInnerRadius, 0.0f) << where;
        EXPECT_LT(fish->battleInnerRadius, fish->battleOuterRadius) << where;
        EXPECT_GT(fish->liftWaitTime, 0.0f) << where;
        EXPECT_FALSE(fish->nameVoiceId.empty()) << where;
        EXPECT_FALSE(fish->fishingResultVoiceId.empty()) << where;
        for (const auto* text : {&fish->name, &fish->description, &fish->fishingResultText, &fish->fishingResultAudioClipName,
                                 &fish->nameAudioClipName})
            Key(*text, where);

        // Some bait must attract every species, at its smallest.
        bool attracted = false;
        for (const auto& bait : AllOf<MasterBaitCollection>()) {
            // Each test below turns this bait away for one reason, and a bait that passes them all
            // attracts the species. None or 0 in a bait's field means that it sets no condition
            // there.
            if (bait->fishModelType != FishModelType::None && bait->fishModelType != fish->fishModelType) continue;
            // The species' greatest length is compared with the bait's fishLength. With a
            // lengthMax of 60, a bait of 60 still passes and one of 61 does not.
            if (fish->lengthMax < bait->fishLength) continue;
            // Both ends belong to the range, so a bait for 2 to 4 takes rarities 2, 3 and 4.
            if (fish->rarity < bait->minFishRarity || fish->rarity > bait->MaxFishRarity) continue;
            if (bait->fishServiceType != FishServiceType::None && bait->fishServiceType != fish->serviceType) continue;
            if (bait->fishId != 0 && bait->fishId != fish->id) continue;
            attracted = true;
        }
        EXPECT_TRUE(attracted) << where << " takes no bait";
    }
    EXPECT_GE(AllOf<MasterFishCollection>().size(), 24u);
    // Comparing whole sets asks for two things at once: every value from 1 to 5 has a species, and
    // no other value occurs. The model types are held to the same rule, so a new model type needs
    // this expected set extended.
    EXPECT_EQ(rarities, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(models, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    // Indexing a service that no species uses yields 0, which fails the check instead of throwing.
    EXPECT_GT(perService[1], 0);
    EXPECT_GT(perService[2], 0);
}

// Follows the ids downward, from event areas to groups of fish areas and from those to species and
// size tables. The species met on the way are remembered, so the last loop can also ask the
// opposite question: whether each species lives somewhere.
TEST_F(MasterDataValidatorTest, AreasNameExistingSpeciesAndSizes) {
    std::set<int> placed;
    for (const auto& entry : AllOf<MasterFishAreaCollection>()) {
        const std::string where = "fish area " + std::to_string(entry->id);
        EXPECT_TRUE(MasterFishCollection::Get(entry->fishId)) << where;
        EXPECT_TRUE(MasterFishSizeTableCollection::Get(entry->fishSizeTableId)) << where;
        EXPECT_GT(entry->weight, 0) << where;
        placed.insert(entry->fishId);
    }
    for (const auto& area : AllOf<MasterEventAreaCollection>()) {
        const std::string where = "event area " + std::to_string(area->id);
        // The group lookup gives a pointer that is null when no fish area carries the group id, so
        // testing it is enough to prove that the group exists.
        EXPECT_TRUE(MasterFishAreaCollection::Instance()->GetFishAreaByGroupId(area->fishAreaGroupId)) << where;
        EXPECT_GT(area->activeCount, 0) << where;
        // Together with the check above, this makes totalCount at least 1 too.
        EXPECT_GE(area->totalCount, area->activeCount) << where;
        EXPECT_FALSE(area->groupName.empty()) << where;
    }
    for (const auto& table : AllOf<MasterFishSizeTableCollection>()) {
        // Single size weights may be 0 as long as the sum is not: 0, 0, 5, 0, 0, 0 passes and six
        // zeros fail.
        EXPECT_GT(table->min + table->rank1 + table->rank2 + table->rank3 + table->rank4 + table->max, 0) << "size table " << table->id;
    }
    for (const auto& fish : AllOf<MasterFishCollection>()) EXPECT_TRUE(placed.count(fish->id)) << "fish " << fish->id << " lives nowhere";
}

// Walks every event together with its region and areas, applies stricter rules to the tutorial and
// to competitions, and gathers what was seen. The checks on the world as a whole come after the
// loop because they need the complete sets.
TEST_F(MasterDataValidatorTest, EventsFormAPlayableWorld) {
    std::set<int> types, matchTypes;
    std::set<int> regionsWithEvents;
    bool tutorial = false;
    for (const auto& event : AllOf<MasterEventCollection>()) {
        const std::string where = "event " + std::to_string(event->id);
        auto region = MasterRegionCollection::Get(event->regionId);
        ASSERT_TRUE(region) << where;
        const auto* areas = MasterEventAreaCollection::Instance()->GetAreaByGroupId(event->eventAreaGroupId);
        // An ASSERT leaves the whole test here, since the loops further down dereference this
        // pointer. One broken event therefore hides any later ones until it is put right.
        ASSERT_TRUE(areas) << where;
        types.insert(static_cast<int>(event->type));
        for (const auto* text : {&event->name, &event->description, &event->prizeDescription, &event->nameAudioClip,
                                 &event->messageRawText, &event->messageAudioClip, &event->fishingStartMessageText,
                                 &event->fishingStartMesageAudioClip})
            Key(*text, where);
        // The tutorial is recognised by tutorialId, and that same event must carry id 1 and be of
        // the single kind. The flag set here lets the end of the test notice that no event was
        // marked as the tutorial.
        if (event->tutorialId == 1) {
            tutorial = true;
            EXPECT_EQ(event->id, 1);
            EXPECT_EQ(event->type, EventType::Single);
            // The tutorial's default bait must attract every fish of its areas.
            auto bait = MasterBaitCollection::Get(MorvConstants::DEFAULT_BAIT_ID);
            ASSERT_TRUE(bait);
            for (const auto& area : *areas)
                for (const auto& entry : *MasterFishAreaCollection::Instance()->GetFishAreaByGroupId(area->fishAreaGroupId)) {
                    auto fish = MasterFishCollection::Get(entry->fishId);
                    EXPECT_TRUE(fish->rarity >= bait->minFishRarity && fish->rarity <= bait->MaxFishRarity) << "tutorial fish " << fish->id;
                }
        }
        if (event->type == EventType::Competition) {
            matchTypes.insert(static_cast<int>(event->fishingMatchType));
            EXPECT_GT(event->time, 60) << where;
            EXPECT_FALSE(event->fishingStartMessageVoiceId.empty()) << where;
            // This kind of match is judged on one species, so that species must exist and live in
            // at least one of the event's areas. The flag is OR-ed over all areas, so a single
            // matching entry is enough.
            if (event->fishingMatchType == FishingMatchType::BigLength) {
                ASSERT_TRUE(MasterFishCollection::Get(event->competitionFishId)) << where;
                bool present = false;
                for (const auto& area : *areas)
                    for (const auto& entry : *MasterFishAreaCollection::Instance()->GetFishAreaByGroupId(area->fishAreaGroupId))
                        present = present || entry->fishId == event->competitionFishId;
                EXPECT_TRUE(present) << where << ": its judged species does not live there";
            }
            EXPECT_FALSE(MasterShopItemCollection::GetMedalUnlockShoItemMap(event->id, 0, 9999).Empty()) << where << " has no prizes";
        } else if (event->tutorialId != 1) {
            EXPECT_GE(event->unlockLevel, 1) << where;
        }
        regionsWithEvents.insert(event->regionId);
        EXPECT_TRUE(event->unlockLevel == 0 || MasterPlayerLevelCollection::Get(event->unlockLevel)) << where;
    }
    EXPECT_TRUE(tutorial);
    // All three event types must occur and nothing else may, so a new type has to be added here
    // when data first uses it.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(matchTypes, (std::set<int>{0, 1}));

    // At least three places on the globe with a morning and an afternoon stage each.
    std::map<std::string, std::set<std::string>> stages;
    for (const auto& region : AllOf<MasterRegionCollection>()) {
        EXPECT_FALSE(region->sceneName.empty()) << "region " << region->id;
        Key(region->name, "region " + std::to_string(region->id));
        Key(region->description, "region " + std::to_string(region->id));
        const std::string& scene = region->sceneName;
        // Splits the scene name at its last underscore, so the place itself may contain others:
        // Lake_North_Morning is cut at index 10 into Lake_North and Morning. Without an
        // underscore, rfind gives npos and adding 1 wraps to 0, so the whole name becomes both
        // place and time and matches neither word below.
        const size_t cut = scene.rfind('_');
        stages[scene.substr(0, cut)].insert(scene.substr(cut + 1));
    }
    int places = 0;
    for (const auto& [place, times] : stages)
        if (times.count("Morning") && times.count("Afternoon")) ++places;
    EXPECT_GE(places, 3);
    // Runs last because the set of regions in use is complete only after all events have been
    // read.
    for (const auto& region : AllOf<MasterRegionCollection>())
        EXPECT_TRUE(regionsWithEvents.count(region->id)) << "region " << region->id << " has no events";
}

TEST_F(MasterDataValidatorTest, LevelsRodsAndBait) {
    int expectedLevel = 1;
    // Starts below zero so that the first level may have a gradePoint of 0. From there each level
    // needs strictly more than the one before it.
    int lastGrade = -1;
    for (const auto& level : AllOf<MasterPlayerLevelCollection>()) {
        // The macro evaluates its arguments once, so the counter moves one step per record. The
        // stored order counts too: 1, 2, 3 passes, while 1, 3, 2 fails at the second record.
        EXPECT_EQ(level->level, expectedLevel++) << "levels run from 1 in order";
        EXPECT_GT(level->gradePoint, lastGrade);
        lastGrade = level->gradePoint;
        EXPECT_GE(level->coldBoxCapacity, 3) << "the tutorial asks for three fish";
        Key(level->name, "level " + std::to_string(level->level));
        Key(level->description, "level " + std::to_string(level->level));
    }
    // The loop only asks for rising values, so a table starting at 10 would pass it. This pins the
    // start to 0, the points a new player has.
    EXPECT_EQ(MasterPlayerLevelCollection::Get(1)->gradePoint, 0) << "a new player is level 1";

    // An exact count, as with the bait below: a seventh rod fails here until the number is
    // changed.
    EXPECT_EQ(AllOf<MasterRodCollection>().size(), 6u);
    EXPECT_TRUE(MasterRodCollection::Get(MorvConstants::DEFAULT_ROD_ID));
    for (const auto& rod : AllOf<MasterRodCollection>()) {
        const std::string where = "rod " + std::to_string(rod->id);
        // An ability slot holding 0 or less is empty and is skipped; any other value must name an
        // ability record.
        for (int ability : rod->AbilityIds())
            if (ability > 0) {
                EXPECT_TRUE(MasterRodAbilityCollection::Get(ability)) << where << " ability " << ability;
            }
        // The rod windows show power, drag and control against these maxima.
        EXPECT_LE(rod->power, 18000) << where;
        EXPECT_LE(rod->drag, 420) << where;
        EXPECT_LE(rod->control, 250) << where;
        EXPECT_GT(rod->power, 0) << where;
        EXPECT_GE(static_cast<int>(rod->rodType), 0);
        EXPECT_LE(static_cast<int>(rod->rodType), 3);
        for (const auto* text : {&rod->name, &rod->description, &rod->nameAudioClipName}) Key(*text, where);
    }
    EXPECT_TRUE(MasterRodAbilityCollection::Get(13)) << "the ability the rod windows show";
    for (const auto& ability : AllOf<MasterRodAbilityCollection>()) {
        Key(ability->name, "ability " + std::to_string(ability->id));
        Key(ability->description, "ability " + std::to_string(ability->id));
        // The type must lie between 1 and 11, so an ability left at 0 is refused.
        EXPECT_GT(static_cast<int>(ability->abilityType), 0);
        EXPECT_LE(static_cast<int>(ability->abilityType), 11);
    }

    EXPECT_EQ(AllOf<MasterBaitCollection>().size(), 6u);
    auto defaultBait = MasterBaitCollection::Get(MorvConstants::DEFAULT_BAIT_ID);
    ASSERT_TRUE(defaultBait);
    EXPECT_FALSE(defaultBait->consumed) << "the bait the player falls back to never runs out";
    for (const auto& bait : AllOf<MasterBaitCollection>()) {
        const std::string where = "bait " + std::to_string(bait->id);
        // Equal ends are allowed: a bait with 3 and 3 takes rarity 3 alone.
        EXPECT_LE(bait->minFishRarity, bait->MaxFishRarity) << where;
        // 0 stands for no particular species, matching how the species test reads the same field.
        EXPECT_TRUE(bait->fishId == 0 || MasterFishCollection::Get(bait->fishId)) << where;
        for (const auto* text : {&bait->name, &bait->description, &bait->nameAudioClipName}) Key(*text, where);
    }
    for (const auto& seat : AllOf<MasterFishingPlayerCollection>()) {
        Key(seat->name, "seat " + std::to_string(seat->id));
        Key(seat->audioClipName, "seat " + std::to_string(seat->id));
    }
    // Seats 1 to 6 must exist, while further seats in the table do no harm.
    for (int seat = 1; seat <= 6; ++seat) EXPECT_TRUE(MasterFishingPlayerCollection::Get(seat)) << "seat " << seat;
}

// Checks the links between shop items and what they sell from both sides. The first loop goes from
// each shop item to its rod, bait or avatar item, and the second goes from each avatar item back
// to the shop.
TEST_F(MasterDataValidatorTest, ShopAndAvatarItemsReferToEachOther) {
    for (const auto& item : AllOf<MasterShopItemCollection>()) {
        const std::string where = "shop item " + std::to_string(item->id);
        switch (item->itemType) {
        case ShopItemType::Rod: EXPECT_TRUE(item->GetRod()) << where; break;
        case ShopItemType::Bait:
            // Ends the test when the bait is missing, because the next check reads through the
            // result.
            ASSERT_TRUE(item->GetBait()) << where;
            EXPECT_TRUE(item->GetBait()->consumed) << where << ": only bait that runs out is sold";
            break;
        case ShopItemType::Avatar:
            ASSERT_TRUE(item->GetAvagtarItem()) << where;
            // The link has to close: if shop item 7 sells an avatar item, that avatar item must
            // name 7 as its shopItemId. The second loop checks the same pair starting from the
            // avatar item.
            EXPECT_EQ(item->GetAvagtarItem()->shopItemId, item->id) << where;
            break;
        }
        EXPECT_GE(item->price, 0) << where;
        // 0 or less means that no event unlocks the item. Where one does, it must be a
        // competition, the kind of event that the events test requires to have prizes.
        if (item->unlockEventId > 0) {
            auto event = MasterEventCollection::Get(item->unlockEventId);
            ASSERT_TRUE(event) << where;
            EXPECT_EQ(event->type, EventType::Competition) << where;
        }
        EXPECT_TRUE(item->unlockLevel == 0 || MasterPlayerLevelCollection::Get(item->unlockLevel)) << where;
    }
    std::set<int> categories;
    for (const auto& avatar : AllOf<MasterAvatarItemCollection>()) {
        const std::string where = "avatar item " + std::to_string(avatar->id);
        // The category is worked out from the id and also stored in the record, and the two must
        // agree. Renumbering an item can therefore move it into another category.
        const auto category = AvatarItemIds::CategoryFromId(avatar->id);
        EXPECT_NE(category, AvatarItemCategory::None) << where;
        EXPECT_EQ(avatar->category, category) << where;
        categories.insert(static_cast<int>(category));
        // The id of the hands is computed from the cover's id and stored nowhere in the cover, so
        // a new cover needs a hands record under exactly that id.
        if (category == AvatarItemCategory::Cover) {
            EXPECT_TRUE(MasterAvatarItemCollection::Get(AvatarItemIds::GetHandsIdFromCoverId(avatar->id))) << where << " has no hands";
        }
        // Each face in the first skin tone serves as a starting point, and the ids of its three
        // other tones are computed from it. Adding a face in Tone1 therefore means adding four
        // records.
        if (category == AvatarItemCategory::FaceBase && AvatarItemIds::FaceSkinToneFromId(avatar->id) == AvatarSkinTone::Tone1) {
            for (auto tone : {AvatarSkinTone::Tone2, AvatarSkinTone::Tone3, AvatarSkinTone::Tone4}) {
                EXPECT_TRUE(MasterAvatarItemCollection::Get(AvatarItemIds::FaceBaseIdForSkinTone(avatar->id, tone))) << where;
            }
        }
        // A shopItemId of 0 or less marks an item that is not sold. The new-player test leans on
        // the same rule to tell which clothes are free.
        if (avatar->shopItemId > 0) {
            auto sold = avatar->GetShopItem();
            ASSERT_TRUE(sold) << where;
            EXPECT_EQ(sold->itemType, ShopItemType::Avatar) << where;
            EXPECT_EQ(sold->itemId, avatar->id) << where;
        }
        Key(avatar->name, where);
        Key(avatar->description, where);
    }
    // Every category from 10 to 16 needs at least one item, and no item may fall outside them.
    EXPECT_EQ(categories, (std::set<int>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_TRUE(MasterAvatarItemCollection::Get(AvatarItemIds::MANNEQUIN_FACE_BASE_ID));
    auto table = MasterAvatarItemCollection::Instance();
    for (auto tone : {AvatarSkinTone::Tone1, AvatarSkinTone::Tone2, AvatarSkinTone::Tone3, AvatarSkinTone::Tone4})
        EXPECT_FALSE(table->FindFaceBaseBySkinTone(tone).empty());
}

// Checks that the hint groups have pages, that the interface strings named by constants exist, and
// that strings with gaps to fill have those gaps in all four languages.
TEST_F(MasterDataValidatorTest, HintsHelpAndInterfaceStrings) {
    for (int group = 1; group <= 5; ++group) EXPECT_FALSE(MasterAnnotationCollection::GetList(group).empty()) << "hint group " << group;
    for (const auto& page : AllOf<MasterAnnotationCollection>()) {
        Key(page->imageName, "hint " + std::to_string(page->id));
        Key(page->message, "hint " + std::to_string(page->id));
    }
    for (const auto& page : AllOf<MasterHelpCollection>()) {
        Key(page->title, "help " + std::to_string(page->id));
        Key(page->content, "help " + std::to_string(page->id));
    }
    // A hand-kept list: a constant added to SystemStringsUtils is not checked for a record until
    // it is entered here too.
    const int ids[] = {
        SystemStringsUtils::COMMON_TERMS_OF_SERVICE_MESSAGE1, SystemStringsUtils::COMMON_TERMS_OF_SERVICE_MESSAGE2,
        SystemStringsUtils::COMMON_PRIVACY_POLICY_MESSAGE, SystemStringsUtils::COMMON_TERMS_OF_SERVICE_TITLE,
        SystemStringsUtils::COMMON_PRIVACY_POLICY_TITLE, SystemStringsUtils::COMMON_NETWORK_ERROR_MESSAGE,
        SystemStringsUtils::COMMON_ROD_TYPE_BALANCE, SystemStringsUtils::COMMON_ROD_TYPE_ATTACK, SystemStringsUtils::COMMON_ROD_TYPE_DRAG,
        SystemStringsUtils::COMMON_ROD_TYPE_CONTROL, SystemStringsUtils::COMMON_NONE_TEXT, SystemStringsUtils::LOBBY_AQUARIUM_RIVER_CONFIRM,
        SystemStringsUtils::LOBBY_AQUARIUM_SEA_CONFIRM, SystemStringsUtils::LOBBY_GO_TO_TITLE_CONFIRM,
        SystemStringsUtils::LOBBY_MY_ROOM_LICENSE_MESSAGE, SystemStringsUtils::LOBBY_MY_ROOM_CREDIT_MESSAGE,
        SystemStringsUtils::LOBBY_MY_ROOM_LICENSE_TITLE, SystemStringsUtils::LOBBY_MY_ROOM_CREDIT_TITLE,
        SystemStringsUtils::LOBBY_MY_ROOM_FISH_TYPE_NORMAL, SystemStringsUtils::LOBBY_MY_ROOM_FISH_TYPE_LONG,
        SystemStringsUtils::LOBBY_MY_ROOM_FISH_TYPE_PENCIL, SystemStringsUtils::LOBBY_MY_ROOM_FISH_TYPE_OVAL,
        SystemStringsUtils::LOBBY_MY_ROOM_FISH_TYPE_FLAT, SystemStringsUtils::LOBBY_MY_ROOM_FISH_TYPE_BIG_FINS,
        SystemStringsUtils::LOBBY_MY_ROOM_FISH_TYPE_GEDO, SystemStringsUtils::LOBBY_MY_ROOM_FISH_RARITY_COMMON,
        SystemStringsUtils::LOBBY_MY_ROOM_FISH_RARITY_UNCOMMON, SystemStringsUtils::LOBBY_MY_ROOM_FISH_RARITY_RARE,
        SystemStringsUtils::LOBBY_MY_ROOM_FISH_RARITY_VERY_RARE, SystemStringsUtils::LOBBY_MY_ROOM_FISH_RARITY_SUPER_RARE,
        SystemStringsUtils::LOBBY_SHOP_PURCHASE_FORMAT, SystemStringsUtils::LOBBY_SHOP_NUMBER_OWNED_FORMAT,
        SystemStringsUtils::LOBBY_SHOP_POINT_OWNED_FORMAT, SystemStringsUtils::LOBBY_SHOP_CONFIRM_MESSAGE_FORMAT,
        SystemStringsUtils::LOBBY_SHOP_CHOICE_COUNT_MESSAGE_FORMAT, SystemStringsUtils::LOBBY_SHOP_UNLOCK_REQUIREMENT_LEVEL,
        SystemStringsUtils::LOBBY_SHOP_UNLOCK_REQUIREMENT_EVENT, SystemStringsUtils::LOBBY_SHOP_PURCHASE_FORMAT_NO_EQUIP,
        SystemStringsUtils::LOBBY_SHOP_PURCHASE_NO_ITEM_NAME, SystemStringsUtils::LOBBY_SHOP_PURCHASE_CONFIRM_NO_ITEM_NAME,
        SystemStringsUtils::LOBBY_FISHING_RESULT_UNLOCK_ITEM_FORMAT, SystemStringsUtils::LOBBY_FISHING_RESULT_UNLOCK_REGION_FORMAT,
        SystemStringsUtils::LOBBY_MAP_ERROR_ROOM_JOIN, SystemStringsUtils::LOBBY_MAP_ERROR_MULTI_PLAY_CONNECTION,
        SystemStringsUtils::LOBBY_MAP_LCOK_MESSAGE, SystemStringsUtils::LOBBY_MAP_ROOM_ID_RESET_CONFIRM,
        SystemStringsUtils::LOBBY_MAP_ID_SPECIFIED_MATCHING_FAILD_MESSAGE, SystemStringsUtils::LOBBY_MAP_SWITCH_MATCHING_MODE_CONFIRM,
        SystemStringsUtils::FISHING_EMPTY_BAIT_NOTIFICATION, SystemStringsUtils::FISHING_UNKNOWN_FISH_NAME,
        SystemStringsUtils::FISHING_COMPETITION_ACHIEVEMENT_FORMAT,
    };
    for (int id : ids) {
        auto row = MasterSystemStringsCollection::Get(id);
        // Stops at the first missing id, since the row is read right after.
        ASSERT_TRUE(row) << "interface string " << id;
        Key(row->text, "interface string " + std::to_string(id));
    }
    // The placeholders each format's users fill.
    const std::map<int, std::vector<std::string>> placeholders = {
        {202000, {"{0}", "{1}"}}, {202027, {"{0}", "{1}"}}, {202021, {"{0}", "{1}"}}, {202002, {"{0}"}}, {202003, {"{0}"}},
        {202004, {"{0}"}},        {202005, {"{0}"}},        {202020, {"{0}"}},        {203000, {"{0}"}}, {203001, {"{0}"}},
        {204014, {"{0}"}},        {304000, {"{0}"}},
    };
    for (const char* language : LANGUAGES) {
        // Read once per language, outside the inner loops, because each call opens and parses the
        // file again.
        const auto rows = LanguageRows(language);
        // Goes from the string id to its text key and from there to the text in this language. A
        // key the language lacks reads as empty and is reported as lacking the mark.
        for (const auto& [id, marks] : placeholders)
            for (const auto& mark : marks)
                EXPECT_NE(Text(rows, MasterSystemStringsCollection::Get(id)->text.id).find(mark), std::string::npos)
                    << language << " string " << id << " lacks " << mark;
    }
}

// Requires a playable set of lines for each of 96 speech ids, then checks that certain speeches
// hold lines of the kind whose text gets a name filled in. The order matters: the first loop ends
// the test when a speech has no lines, so the later helpers can read the lines of those ids
// without testing for null.
TEST_F(MasterDataValidatorTest, EverySpeechTheGameAsksForCanBePlayed) {
    std::vector<int> used;
    // The ranges include both ends and give 56, 15, 2 and 23 ids. The ids between them, such as
    // 10064, 10065 and 10081, are not required to exist.
    for (int id = 10008; id <= 10063; ++id) used.push_back(id);
    for (int id = 10066; id <= 10080; ++id) used.push_back(id);
    for (int id : {10082, 10083}) used.push_back(id);
    for (int id = 10088; id <= 10110; ++id) used.push_back(id);

    auto actions = MasterNavigatorSpeechActionCollection::Instance();
    ASSERT_TRUE(actions);
    std::map<std::string, std::map<std::string, std::string>> rowsOf;
    // All languages are parsed once up front; doing it inside the loop would read four files again
    // for every line that takes a name.
    for (const char* language : LANGUAGES) rowsOf[language] = LanguageRows(language);
    // Gives the action types of one speech, one entry per action. The lookup is dereferenced
    // untested, so only ids from the list above may be passed in.
    auto typesOf = [&](int speech) {
        std::multiset<int> types;
        for (const auto& [id, action] : *actions->GetByNavigatorSpeechId(speech)) types.insert(static_cast<int>(action->speechActionType));
        return types;
    };
    for (int id : used) {
        auto speech = MasterNavigatorSpeechCollection::Get(id);
        ASSERT_TRUE(speech) << "speech " << id;
        EXPECT_GT(speech->callRate, 0) << "speech " << id;
        const auto* map = actions->GetByNavigatorSpeechId(id);
        ASSERT_TRUE(map) << "speech " << id << " has no lines";
        // Steps are stored in order, and each step's weights cover the whole roll.
        std::map<int, int> weightPerStep;
        int lastStep = 0;
        for (const auto& [actionId, action] : *map) {
            // Walking the map must never step back: indexes 0, 0, 1 pass and 0, 1, 0 fail.
            EXPECT_GE(action->speechIndex, lastStep) << "speech " << id;
            lastStep = action->speechIndex;
            // Several lines may share a step as alternatives, and their weights add up. Three
            // lines of 50, 30 and 20 at step 0 give the 100 that is demanded after the loop.
            weightPerStep[action->speechIndex] += action->callRate;
            EXPECT_FALSE(action->voiceId.empty()) << "action " << actionId;
            Key(action->rawText, "action " + std::to_string(actionId));
            Key(action->audioClipName, "action " + std::to_string(actionId));
            // Every type but Normal has a name put into its line, so the text needs a {0} in each
            // language, not only in the one being played.
            if (action->speechActionType != SpeechActionType::Normal) {
                for (const char* language : LANGUAGES) {
                    EXPECT_NE(Text(rowsOf[language], action->rawText.id).find("{0}"), std::string::npos)
                        << language << " action " << actionId << " has nowhere to put its name";
                }
            }
        }
        // Counts through every step from 0 up to the last one seen. Indexing a step that has no
        // lines yields 0, so a speech with steps 0 and 2 fails at step 1.
        for (int step = 0; step <= lastStep; ++step) EXPECT_EQ(weightPerStep[step], 100) << "speech " << id << " step " << step;
    }
    // The opposite direction, over all actions: each must belong to an existing speech, including
    // those whose speech is not in the list above.
    for (const auto& action : AllOf<MasterNavigatorSpeechActionCollection>())
        EXPECT_TRUE(MasterNavigatorSpeechCollection::Get(action->navigatorSpeechId)) << "action " << action->id;

    // The scripts that put names into lines find the lines they rewrite.
    auto has = [&](int speech, SpeechActionType type) { return typesOf(speech).count(static_cast<int>(type)) > 0; };
    EXPECT_TRUE(has(10062, SpeechActionType::FishingStartMessage));
    EXPECT_TRUE(has(10023, SpeechActionType::FishingResultMessage));
    EXPECT_TRUE(has(10027, SpeechActionType::FishName));
    EXPECT_TRUE(has(10035, SpeechActionType::RodName));
    EXPECT_TRUE(has(10038, SpeechActionType::BaitName));
    for (int speech : {10014, 10091}) {
        EXPECT_TRUE(has(speech, SpeechActionType::EventRegionName));
        EXPECT_TRUE(has(speech, SpeechActionType::EventMessage));
    }
    for (int speech : {10099, 10100, 10101, 10102, 10103, 10104, 10105, 10106, 10107, 10108})
        EXPECT_TRUE(has(speech, SpeechActionType::PlayerName)) << speech;
    // Speech 10063 needs a ranker line for each of the ranks 1, 2 and 3. Further lines for the
    // same rank collapse in the set, and lines of other types are passed over.
    std::set<int> ranks;
    for (const auto& [id, action] : *actions->GetByNavigatorSpeechId(10063))
        if (action->speechActionType == SpeechActionType::RankerName) ranks.insert(action->playerRankVoice);
    EXPECT_EQ(ranks, (std::set<int>{1, 2, 3}));
}

// Gathers every text key again, because the fixture's map starts empty here, and compares it with
// all four language files in both directions. A new table or a new text field must be added to
// this gathering, or its texts will be reported as keys that nothing names.
TEST_F(MasterDataValidatorTest, EveryTextKeyResolvesInEveryLanguage) {
    // Gather the keys the way the other checks do, from every table with texts.
    for (const auto& fish : AllOf<MasterFishCollection>())
        for (const auto* t : {&fish->name, &fish->description, &fish->fishingResultText, &fish->fishingResultAudioClipName, &fish->nameAudioClipName})
            Key(*t, "fish");
    for (const auto& e : AllOf<MasterEventCollection>())
        for (const auto* t : {&e->name, &e->description, &e->prizeDescription, &e->nameAudioClip, &e->messageRawText, &e->messageAudioClip,
                              &e->fishingStartMessageText, &e->fishingStartMesageAudioClip})
            Key(*t, "event");
    for (const auto& r : AllOf<MasterRegionCollection>()) Key(r->name, "region"), Key(r->description, "region");
    for (const auto& p : AllOf<MasterFishingPlayerCollection>()) Key(p->name, "seat"), Key(p->audioClipName, "seat");
    for (const auto& l : AllOf<MasterPlayerLevelCollection>()) Key(l->name, "level"), Key(l->description, "level");
    for (const auto& r : AllOf<MasterRodCollection>()) Key(r->name, "rod"), Key(r->description, "rod"), Key(r->nameAudioClipName, "rod");
    for (const auto& a : AllOf<MasterRodAbilityCollection>()) Key(a->name, "ability"), Key(a->description, "ability");
    for (const auto& b : AllOf<MasterBaitCollection>()) Key(b->name, "bait"), Key(b->description, "bait"), Key(b->nameAudioClipName, "bait");
    for (const auto& a : AllOf<MasterAvatarItemCollection>()) Key(a->name, "avatar"), Key(a->description, "avatar");
    for (const auto& a : AllOf<MasterAnnotationCollection>()) Key(a->imageName, "hint"), Key(a->message, "hint");
    for (const auto& h : AllOf<MasterHelpCollection>()) Key(h->title, "help"), Key(h->content, "help");
    for (const auto& a : AllOf<MasterNavigatorSpeechActionCollection>()) Key(a->rawText, "speech"), Key(a->audioClipName, "speech");
    for (const auto& s : AllOf<MasterSystemStringsCollection>()) Key(s->text, "interface string");

    std::map<std::string, std::map<std::string, std::string>> languages;
    for (const char* language : LANGUAGES) languages[language] = LanguageRows(language);
    for (const auto& [key, where] : keys)
        for (const char* language : LANGUAGES) {
            auto it = languages[language].find(key);
            // Ends the test at the first missing key, since the iterator is read next. A map keeps
            // its keys sorted, so that is the first missing one in alphabetical order.
            ASSERT_NE(it, languages[language].end()) << language << " lacks " << key << " (" << where << ")";
            EXPECT_FALSE(it->second.empty()) << language << " " << key;
        }
    // Every language carries the same keys, and no key that nothing names.
    for (const char* language : LANGUAGES) {
        // The loop above showed that each language has all named keys, and the one below shows
        // that it has no others. Together they make the key sets of all languages equal.
        EXPECT_EQ(languages[language].size(), languages["en"].size()) << language;
        for (const auto& [key, value] : languages[language]) EXPECT_TRUE(keys.count(key)) << language << " has unused key " << key;
    }
    // A copy of the English file under ko would pass everything above, so one text is required to
    // differ.
    EXPECT_NE(languages["ko"]["FISH_NAME_1"], languages["en"]["FISH_NAME_1"]);
}

// Reads the document a new player starts with and looks up each id it holds in the master tables.
// An id that exists is not enough for the rod and bait in use: the player must also own that rod
// and have a bait entry that is not empty.
TEST_F(MasterDataValidatorTest, TheNewPlayerDocumentNamesExistingThings) {
    UserData::ReadResult result;
    UserData data = UserData::CreateFromJson(UserDataManager::GetInitialValueJson(), &result);
    // Parsing problems are put into the message, and the test stops here because everything after
    // it reads the parsed player.
    ASSERT_EQ(result.outcome, UserData::ReadResult::Outcome::Read) << result.problems;
    const PlayerData& player = data.Player();
    EXPECT_TRUE(MasterRodCollection::Get(player.ActiveRodId()));
    EXPECT_TRUE(MasterBaitCollection::Get(player.ActiveBaitId()));
    EXPECT_TRUE(player.HasRod(player.ActiveRodId()));
    EXPECT_TRUE(player.GetBaitData(player.ActiveBaitId()));
    EXPECT_FALSE(player.IsEmptyActiveBait());
    EXPECT_TRUE(MasterPlayerLevelCollection::Get(player.Level()));
    EXPECT_EQ(player.TutorialStep(), 0);
    const AvatarSettingsData& avatar = player.AvatarSettings();
    for (int id : avatar.ItemIds())
        if (id > 0) {
            EXPECT_TRUE(MasterAvatarItemCollection::Get(id)) << "avatar item " << id;
        }
    // The document stores the hands although their id follows from the cover, so changing the
    // starting cover means changing both values.
    EXPECT_EQ(avatar.handsId, AvatarItemIds::GetHandsIdFromCoverId(avatar.coverId));
    EXPECT_FALSE(avatar.coverTintColors.empty());
    // Tint colours must be present, but no more of them than the settings can hold.
    EXPECT_LE(avatar.coverTintColors.size(), AvatarSettingsData::MAX_TINT_COLORS);
    // What a new player wears must be free.
    for (int id : avatar.ItemIds())
        if (id > 0) {
            EXPECT_LE(MasterAvatarItemCollection::Get(id)->shopItemId, 0) << "avatar item " << id;
        }
}

// Collects the event names defined by the voice bank, then every voice id the tables use, and
// looks each one up. An id with a typing mistake is thus caught here together with the record that
// holds it.
TEST_F(MasterDataValidatorTest, VoiceLinesAreEventsOfTheVoiceBank) {
    auto text = Engine::Resources::LoadText("Sound/Voice");
    ASSERT_TRUE(text) << "the voice bank's definition";
    Zunt::OrderedJson bank;
    Zunt::JsonReadReport report;
    ASSERT_TRUE(Zunt::RecordJson::Parse(*text, bank, report));
    std::set<std::string> events;
    // at throws when an entry has no name, which GoogleTest reports as a failure of this test.
    for (const auto& event : bank.at("events")) events.insert(event.at("name").get<std::string>());

    std::vector<std::pair<std::string, std::string>> voices;  // voice event, where
    for (const auto& f : AllOf<MasterFishCollection>()) {
        voices.emplace_back(f->nameVoiceId, "fish " + std::to_string(f->id));
        voices.emplace_back(f->fishingResultVoiceId, "fish " + std::to_string(f->id));
    }
    for (const auto& e : AllOf<MasterEventCollection>()) {
        voices.emplace_back(e->nameVoiceId, "event " + std::to_string(e->id));
        voices.emplace_back(e->messageVoiceId, "event " + std::to_string(e->id));
        // Other kinds of event may leave the start message's voice empty, so only competitions are
        // asked to name one here.
        if (e->type == EventType::Competition) voices.emplace_back(e->fishingStartMessageVoiceId, "event " + std::to_string(e->id));
    }
    for (const auto& r : AllOf<MasterRodCollection>()) voices.emplace_back(r->nameVoiceId, "rod " + std::to_string(r->id));
    for (const auto& b : AllOf<MasterBaitCollection>()) voices.emplace_back(b->nameVoiceId, "bait " + std::to_string(b->id));
    for (const auto& p : AllOf<MasterFishingPlayerCollection>()) voices.emplace_back(p->voiceId, "seat " + std::to_string(p->id));
    for (const auto& a : AllOf<MasterNavigatorSpeechActionCollection>()) voices.emplace_back(a->voiceId, "action " + std::to_string(a->id));
    for (const auto& [voice, where] : voices) EXPECT_TRUE(events.count(voice)) << where << " names voice " << voice;
}

// Returns the exact bytes of a packaged JSON file; the path is given without its extension. Binary
// mode keeps line endings as they are on disk, so the hash is the same on every platform. A file
// that cannot be opened gives an empty string and no error, and shows up only as a hash that does
// not match.
std::string ReadPackaged(const std::string& path) {
    std::ifstream in(Engine::Resources::Root() + "/" + path + ".json", std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// The 64-bit FNV-1a hash as 16 lowercase hex digits. Each byte is XOR-ed in before the
// multiplication, and swapping the two steps would give a different hash. The product wraps at 64
// bits, which the algorithm expects and which is well defined for unsigned integers.
std::string Fnv1a64(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Unsigned on purpose: where char is signed, the byte 0xE3, common in Japanese text, would be
    // widened with leading ones and change the upper bits of the hash.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    // Sixteen digits and the closing zero. The format pads on the left, so a hash of 0xab still
    // gives 00000000000000ab and can be compared as text.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Recomputes the hash of each file in the list from its bytes. Any edit to a table, even one to
// its spacing, fails here until the listed hash is brought up to date.
TEST_F(MasterDataValidatorTest, TheDataHashListsEveryTableWithItsHash) {
    auto text = Engine::Resources::LoadText("MasterData/master_table_hashes");
    ASSERT_TRUE(text);
    Zunt::OrderedJson json;
    Zunt::JsonReadReport report;
    ASSERT_TRUE(Zunt::RecordJson::Parse(*text, json, report));
    std::set<std::string> listed;
    for (const auto& row : json) {
        const std::string path = row.at("path").get<std::string>();
        // A set, so a path listed twice counts once in the total below.
        listed.insert(path);
        EXPECT_EQ(Fnv1a64(ReadPackaged(path)), row.at("hash").get<std::string>()) << path << " changed without its hash";
    }
    for (const std::string& path :
         {MasterFishCollection::Path(), MasterEventCollection::Path(), MasterNavigatorSpeechActionCollection::Path(),
          MasterLocalizedDataCollection::Path(), MasterLocalizedDataCollection::LanguagePath("ko")})
        EXPECT_TRUE(listed.count(path)) << path;
    // 22 table files, one for each collection included above, and one text file for each of the
    // four languages. A new table or language must be entered in the list and counted here.
    EXPECT_EQ(listed.size(), 22u + 4u);
}

// The last link of a chain: tables are hashed into the list, and the list is hashed into the
// version. After a table is edited, its entry in the list has to be updated first and the version
// second, since the version depends on the finished list.
TEST_F(MasterDataValidatorTest, TheDataVersionIsTheHashOfTheHashList) {
    // The version the game reports to its server changes whenever any table does.
    auto version = Engine::Resources::LoadText("MasterData/master_data_hash");
    ASSERT_TRUE(version);
    // The version file ends with a newline, which belongs to the compared text: 16 digits and one
    // line break.
    EXPECT_EQ(*version, Fnv1a64(ReadPackaged("MasterData/master_table_hashes")) + "\n");
}

} // namespace
