#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/JsonLineIndex.h"

using Engine::JsonLineIndex;

namespace {

TEST(JsonLineIndex, FindsTheLineOfEachElement) {
    const char* text = "{\n"
                       "  \"name\": \"[not, the, array]\",\n"
                       "  \"other\": [1, 2],\n"
                       "  \"events\": [\n"
                       "    {\"a\": [1, {\"b\": \"x,]\\\"\"}]},\n" // 5: brackets and quotes inside strings
                       "    7, \"text\",\n"                        // 6: two elements on one line
                       "\n"
                       "    [\n" // 8
                       "      3]\n"
                       "  ]\n"
                       "}\n";
    EXPECT_EQ(JsonLineIndex::ElementLines(text, "events"), (std::vector<int>{5, 6, 6, 8}));
    EXPECT_EQ(JsonLineIndex::ElementLines(text, "other"), (std::vector<int>{3, 3}));
    EXPECT_TRUE(JsonLineIndex::ElementLines(text, "missing").empty());
    EXPECT_TRUE(JsonLineIndex::ElementLines(text).empty()) << "the top level is not an array";
    EXPECT_EQ(JsonLineIndex::ElementLines("[\n 1,\n {}\n]"), (std::vector<int>{2, 3}));
    EXPECT_TRUE(JsonLineIndex::ElementLines("{\"events\": []}", "events").empty());
    // Nested keys of the same name are not the top-level array.
    EXPECT_TRUE(JsonLineIndex::ElementLines("{\"x\": {\"events\": [1]}}", "events").empty());
    // Malformed text gives what it can, never fails.
    EXPECT_EQ(JsonLineIndex::ElementLines("{\"events\": [1,\n \"unterminated", "events"),
              (std::vector<int>{1, 2}));
    EXPECT_EQ(JsonLineIndex::LineOf("a\nb\nc", 4), 3);
    EXPECT_EQ(JsonLineIndex::LineOf("a\nb", 100), 2);
}

TEST(JsonLineIndex, FindsTheKeyAsTheParserReadsIt) {
    // Escapes spell the key.
    EXPECT_EQ(JsonLineIndex::ElementLines("{\"ev\\u0065nts\": [\n1,\n2]}", "events"), (std::vector<int>{2, 3}));
    EXPECT_EQ(JsonLineIndex::ElementLines("{\"\\ud83d\\udc1f\\\"\\n\": [\n1]}", "\xF0\x9F\x90\x9F\"\n"), (std::vector<int>{2}));
    EXPECT_TRUE(JsonLineIndex::ElementLines("{\"ev\\\\u0065nts\": [1]}", "events").empty());
    // Of repeated keys the parser keeps the last, and so its lines are the ones wanted.
    EXPECT_EQ(JsonLineIndex::ElementLines("{\"events\": [1, 2],\n\"other\": [0],\n\"events\": [\n3]}", "events"),
              (std::vector<int>{4}));
    // A line break escaped inside a text still ends a line of the file.
    EXPECT_EQ(JsonLineIndex::ElementLines("{\"a\": \"x\\\ny\", \"events\": [1]}", "events"), (std::vector<int>{2}));
}

} // namespace
