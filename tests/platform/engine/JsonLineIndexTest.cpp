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

} // namespace
