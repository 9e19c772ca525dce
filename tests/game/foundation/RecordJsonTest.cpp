/*
 * Holds the JSON reader to three promises: valid text gives the same ordered document as
 * nlohmann's parser, malformed text gives null with one fixed message, and a very large object
 * keeps its keys and order. Each parse fills a document and a report that the caller passes in.
 * The last test also sends its text through a real record type.
 */
#include "game/foundation/RecordJson.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "game/foundation/records/AvatarSettingsData.h"

namespace {

using Zunt::JsonReadReport;
using Zunt::OrderedJson;
using Zunt::RecordJson;

// The document reader must give exactly what nlohmann's own ordered parser gives.
TEST(RecordJsonParse, ReadsAsTheLibrarysOwnOrderedParser) {
    // The numbers include the largest unsigned and the smallest signed 64-bit value, which would
    // lose digits if read as doubles. In the third text a whole nested object is replaced by the
    // number 5.
    const char* texts[] = {
        R"({"b":1,"a":[2,{"z":null,"y":true}],"c":{"k":"v"}})",
        R"({"k":1,"j":2,"k":3})",                        // the last of repeated keys, in the place of the first
        R"({"o":{"x":1,"x":{"deep":[1,2]},"w":0},"o":5})",
        R"([1,-2,3.5,1e300,18446744073709551615,-9223372036854775808,"\u00e9\ud83d\udc1f",[],{}])",
        R"("just a text")",
        "  {\"spaced\" : [ 1 , 2 ] }  ",
        "0",
    };
    for (const char* text : texts) {
        JsonReadReport report;
        OrderedJson ours;
        ASSERT_TRUE(RecordJson::Parse(text, ours, report)) << text;
        EXPECT_TRUE(report.Ok());
        EXPECT_EQ(ours.dump(), OrderedJson::parse(text).dump()) << text;
    }
}

TEST(RecordJsonParse, MalformedTextIsReportedAndGivesNothing) {
    // Besides broken syntax, this covers a number too large for a double (1e400), a byte that is
    // not valid UTF-8, and text left over after a complete value.
    for (const char* text : {"", "{", R"({"a":})", R"({"a":1,})", "[1 2]", "1e400", "{\"bad\xff\":1}", R"({"a":1} x)"}) {
        JsonReadReport report;
        // Filled beforehand, so a null afterwards proves that a failed parse clears the target.
        OrderedJson json = OrderedJson::object({{"left", "over"}});
        EXPECT_FALSE(RecordJson::Parse(text, json, report)) << text;
        EXPECT_TRUE(json.is_null()) << text;
        EXPECT_EQ(report.Summary(), "not valid JSON") << text;
    }
}

TEST(RecordJsonParse, AnObjectOfManyKeysKeepsThemAllInOrder) {
    // What a peer may send as its avatar: every key but the record's own is ignored.
    std::string text = "{";
    for (int i = 0; i < 40000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("coverId":100002,"k0":-1})";
    JsonReadReport report;
    OrderedJson json;
    ASSERT_TRUE(RecordJson::Parse(text, json, report));
    // 40000 numbered keys plus coverId. The second k0 adds no entry: it replaces the value with -1
    // and keeps first place, which leaves coverId last.
    ASSERT_EQ(json.size(), 40001u);
    EXPECT_EQ(json.begin().key(), "k0");
    EXPECT_EQ(json["k0"], -1);
    EXPECT_EQ(std::prev(json.end()).key(), "coverId");

    auto avatar = ZUNT::VR::Morv::AvatarSettingsData::FromJSON(text);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->coverId, 100002);
}

} // namespace
