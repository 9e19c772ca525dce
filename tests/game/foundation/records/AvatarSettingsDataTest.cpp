/*
 * Checks the avatar record from two sides: its JSON text must be exact and read back to an equal
 * record, and the numeric rules for item ids must hold. Reading gives an optional, so refused text
 * yields no record and a test asks for a value before using it. The last test joins the two sides
 * by passing the starter record's ids through the id rules.
 */
#include "game/foundation/records/AvatarSettingsData.h"

#include <gtest/gtest.h>

using namespace ZUNT::VR::Morv;

namespace {

TEST(AvatarSettingsData, JsonKeepsTheKeyOrderAndReadsBack) {
    AvatarSettingsData data;
    data.coverId = 100002;
    data.coverTintColors = {{1, 2, 3, 4}, {255, 0, 128, 255}};
    data.handsId = 110002;
    data.coverAccessoryId = 0;
    data.faceBaseId = 134002;
    data.faceHairId = 0;
    data.faceAccessoryId = 0;
    data.flagId = 160003;
    const std::string json = data.ToJSON();
    // The whole text is compared, so a changed key order or a dropped zero id fails here;
    // comparing parsed values would miss the order.
    EXPECT_EQ(json,
              R"({"coverId":100002,"coverTintColors":[{"r":1,"g":2,"b":3,"a":4},{"r":255,"g":0,"b":128,"a":255}],)"
              R"("handsId":110002,"coverAccessoryId":0,"faceBaseId":134002,"faceHairId":0,"faceAccessoryId":0,"flagId":160003})");
    auto back = AvatarSettingsData::FromJSON(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);
    EXPECT_EQ(back->ItemIds(), (std::array<int, 7>{100002, 110002, 0, 134002, 0, 0, 160003}));
}

TEST(AvatarSettingsData, TextThatIsNoAvatarIsRefused) {
    for (const char* text : {"", "not json", "[1,2]", R"({"coverId":"x"})", R"({"coverTintColors":[{"r":300}]})"})
        EXPECT_FALSE(AvatarSettingsData::FromJSON(text).has_value()) << text;
    // A long colour list is capped, not refused, unlike the channel value of 300 above. Empty
    // colours and absent keys are accepted too.
    auto many = AvatarSettingsData::FromJSON(
        R"({"coverId":1,"coverTintColors":[{},{},{},{},{},{},{},{},{},{},{},{}]})");
    ASSERT_TRUE(many);
    EXPECT_EQ(many->coverTintColors.size(), AvatarSettingsData::MAX_TINT_COLORS);
}

TEST(AvatarSettingsData, ItemIdRules) {
    EXPECT_EQ(AvatarItemIds::CategoryFromId(100001), AvatarItemCategory::Cover);
    EXPECT_EQ(AvatarItemIds::CategoryFromId(169999), AvatarItemCategory::Flag);
    // Ids outside the known blocks give None: 170000 lies just past 169999, and the sign counts,
    // so -100001 is not read as 100001.
    EXPECT_EQ(AvatarItemIds::CategoryFromId(9999), AvatarItemCategory::None);
    EXPECT_EQ(AvatarItemIds::CategoryFromId(0), AvatarItemCategory::None);
    EXPECT_EQ(AvatarItemIds::CategoryFromId(-100001), AvatarItemCategory::None);
    EXPECT_EQ(AvatarItemIds::CategoryFromId(170000), AvatarItemCategory::None);
    EXPECT_EQ(AvatarItemIds::GetHandsIdFromCoverId(100004), 110004);
    EXPECT_EQ(AvatarItemIds::FaceSkinToneFromId(AvatarItemIds::MANNEQUIN_FACE_BASE_ID), AvatarSkinTone::Mannequin);
    EXPECT_EQ(AvatarItemIds::FaceCategoryFromId(140001), AvatarFaceCategory::Hair);
    // The thousands digit carries the tone: 134567 becomes 132567 and the final 567 stays.
    EXPECT_EQ(AvatarItemIds::FaceBaseIdForSkinTone(134567, AvatarSkinTone::Tone2), 132567);
}

TEST(AvatarSettingsData, TheStarterAvatarIsComplete) {
    const AvatarSettingsData data = AvatarSettingsData::CreateDefault();
    EXPECT_EQ(AvatarItemIds::CategoryFromId(data.coverId), AvatarItemCategory::Cover);
    EXPECT_EQ(data.handsId, AvatarItemIds::GetHandsIdFromCoverId(data.coverId));
    EXPECT_EQ(AvatarItemIds::CategoryFromId(data.faceBaseId), AvatarItemCategory::FaceBase);
    EXPECT_FALSE(data.coverTintColors.empty());
}

} // namespace
