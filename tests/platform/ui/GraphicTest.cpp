/*
 * Checks how graphics are ordered, tinted and sized, and how text markup turns into shown
 * characters. The fixture builds a world with one 800 by 600 canvas, and its tests hang graphics
 * below that canvas and read their depth, the canvas's lists or the result of a fade. Depth
 * follows from the current state of the tree, so tests switch parts off and read the numbers
 * again. The text tests run tables of strings through a Text component or straight through its
 * static layout and colour functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/UITestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class GraphicTest : public ::testing::Test {
protected:
    // Comes first because the initialisers of root and canvas below use it in the order of
    // declaration.
    World world;
    SceneObject* root = UITest::Element(world, "Canvas", nullptr, {0.0f, 0.0f}, {800.0f, 600.0f});
    Canvas* canvas = root->AddComponent<Canvas>();

    // Puts every element at the same spot, so order in the tree, not position, is what tells them
    // apart. Without a template argument it makes an Image.
    template <class T = Image> T* Add(const std::string& name, SceneObject* parent) {
        return UITest::Element(world, name, parent, {0.0f, 0.0f})->AddComponent<T>();
    }
    // Turns pointers into names, so that a failed comparison prints something readable and order
    // is compared as well as content.
    static std::vector<std::string> Names(const std::vector<Graphic*>& graphics) {
        std::vector<std::string> out;
        for (const Graphic* g : graphics)
            out.push_back(g->Name());
        return out;
    }
};

TEST_F(GraphicTest, DepthIsTheDrawingOrderAndMinusOneWhenNotDrawn) {
    auto* background = Add("Background", root);
    auto* button = Add("Button", root);
    auto* label = Add<Text>("Label", &button->Owner());
    auto* overlay = Add<RawImage>("Overlay", root);

    EXPECT_EQ(background->Depth(), 0);
    EXPECT_EQ(button->Depth(), 1);
    EXPECT_EQ(label->Depth(), 2); // children are drawn over their parent
    EXPECT_EQ(overlay->Depth(), 3);

    // A graphic that is not drawn takes no number: with the label gone, the overlay moves from 3
    // down to 2.
    label->SetEnabled(false);
    EXPECT_EQ(label->Depth(), -1);
    EXPECT_EQ(overlay->Depth(), 2);
    button->Owner().SetActive(false);
    EXPECT_EQ(button->Depth(), -1);
    // The background itself is still enabled and active; losing its canvas is enough to give -1.
    canvas->SetEnabled(false);
    EXPECT_EQ(background->Depth(), -1);

    // A graphic outside every canvas is never drawn.
    SceneObject* loose = world.CreateObject("Loose");
    EXPECT_EQ(loose->AddComponent<Image>()->Depth(), -1);
}

TEST_F(GraphicTest, EachCanvasRegistersItsOwnGraphicsAndNestedOnesDrawInOrder) {
    Add("Back", root);
    SceneObject* nestedRoot = UITest::Element(world, "Popup", root, {0.0f, 0.0f});
    auto* nested = nestedRoot->AddComponent<Canvas>();
    Add("PopupFrame", nestedRoot);
    auto* front = Add("Front", root);

    // Graphics belong to the nearest canvas above them, so PopupFrame is missing from the outer
    // list although it lies in the same tree.
    EXPECT_EQ(Names(canvas->GetGraphics()), (std::vector<std::string>{"Back", "Front"}));
    EXPECT_EQ(Names(nested->GetGraphics()), (std::vector<std::string>{"PopupFrame"}));
    EXPECT_EQ(nested->RootCanvas(), canvas);
    EXPECT_FALSE(nested->IsRootCanvas());
    // Numbering runs through the nested canvas in tree order: Back 0, PopupFrame 1, Front 2.
    EXPECT_EQ(front->Depth(), 2);

    nested->SetEnabled(false); // a switched-off nested canvas draws nothing of its own
    EXPECT_EQ(Names(canvas->DrawOrder()), (std::vector<std::string>{"Back", "Front"}));
    EXPECT_EQ(front->Depth(), 1);
}

TEST_F(GraphicTest, TintFadesBetweenColoursAndKeepsTheGraphicsOwnColour) {
    auto* image = Add("Image", root);
    image->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    image->CrossFadeColor(Color(0.0f, 0.0f, 0.0f, 0.0f), 0.5f, false, false); // alpha kept
    world.RunSeconds(0.25);
    // Halfway through the half-second fade, red has gone from 1 to about 0.5. The wide tolerance
    // allows for time advancing in whole frames.
    EXPECT_NEAR(image->TintColor().r, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(image->TintColor().a, 1.0f);
    world.RunSeconds(0.5);
    // After 0.75 seconds the fade is over and must rest exactly on the target, apart from alpha,
    // which was left out and is still 1.
    EXPECT_EQ(image->TintColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(image->color, Color(1.0f, 0.0f, 0.0f, 1.0f));

    // With a duration of zero the tint applies at once, with no frame in between. The drawn alpha
    // combines the graphic's own 1 with the tint's 0.25.
    image->CrossFadeAlpha(0.25f, 0.0f, true);
    EXPECT_FLOAT_EQ(image->DrawnColor().a, 0.25f);
}

TEST_F(GraphicTest, ImageKeepsItsFillInRangeAndSizesToItsSprite) {
    auto* image = Add("Gauge", root);
    image->type = Image::Type::Filled;
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);

    image->SetNativeSize(); // no sprite: unchanged
    // 100 is the width the element helper gives when no size is passed.
    EXPECT_FLOAT_EQ(image->GetRectTransform().Width(), 100.0f);
    auto sprite = std::make_shared<SpriteAsset>();
    sprite->width = 64;
    sprite->height = 32;
    image->sprite = sprite;
    image->SetNativeSize();
    EXPECT_FLOAT_EQ(image->GetRectTransform().Width(), 64.0f);
    EXPECT_FLOAT_EQ(image->GetRectTransform().Height(), 32.0f);
}

TEST(TextTest, RichTextTagsStayInTheStringAndHideTransparentCharacters) {
    // The character count leaves out recognised tags but includes transparent characters; the
    // visible count and text leave those out too.
    struct Case {
        const char* text;
        int characters;
        int visible;
        const char* visibleText;
    };
    // In the nested case #000f is opaque and #0000 fully transparent, so "in" is hidden and "out"
    // shows: 5 characters, 3 visible. An unknown tag counts in full: 12 for the opening, 1 for x
    // and 9 for the closing make 22. The escaped bytes form three characters of three bytes each,
    // so counting goes by character and not by byte.
    const Case cases[] = {
        {"Loading...", 10, 10, "Loading..."},
        {"Loading<color=#00000000>...</color>", 10, 7, "Loading"},
        {"Load.<color=#00000000>..</color>", 7, 5, "Load."},
        {"<color=#FF0000>red</color> <color=\"#ffffff00\">gone</color>", 8, 4, "red "},
        {"<color=red><b>bold</b></color>", 4, 4, "bold"},
        {"<color=#000f><color=#0000>in</color>out</color>", 5, 3, "out"}, // the innermost colour wins
        {"a < b", 5, 5, "a < b"},                                         // not a tag
        {"<colour=red>x</colour>", 22, 22, "<colour=red>x</colour>"},     // unknown tags are shown
        {"</color>x", 9, 9, "</color>x"},                                 // nothing to close
        {"<color=#12>x</color>", 20, 20, "<color=#12>x</color>"},         // malformed colour
        {"<color=#00000000>open to the end", 15, 0, ""},
        {"\xE3\x81\x82\xE3\x81\x84<color=#00000000>\xE3\x81\x86</color>", 3, 2, "\xE3\x81\x82\xE3\x81\x84"},
        {"two\nlines", 9, 9, "two\nlines"},
        {"", 0, 0, ""},
    };
    World world;
    auto* text = world.CreateObject("Label")->AddComponent<Text>();
    // One component serves every case, so nothing worked out for the previous string may linger
    // after the text is replaced.
    for (const Case& c : cases) {
        text->text = c.text;
        EXPECT_EQ(text->CharacterCount(), c.characters) << c.text;
        EXPECT_EQ(text->VisibleCharacterCount(), c.visible) << c.text;
        EXPECT_EQ(text->VisibleText(), c.visibleText) << c.text;
        EXPECT_EQ(text->text, c.text); // kept exactly as set
    }

    text->text = "Loading<color=#00000000>...</color>";
    text->supportRichText = false;
    // With markup off the tags are ordinary characters: 7 + 17 + 3 + 8 = 35.
    EXPECT_EQ(text->VisibleCharacterCount(), 35);
    EXPECT_EQ(text->PlainText(), text->text);
}

TEST(TextTest, ClosingTagsEndTheLatestOpenTagOfTheirKind) {
    struct Case {
        const char* text;
        const char* formats;  // per shown character: b bold, i italic, r red, g green, . plain; combined as "bi"
    };
    // In the first case "</b>" ends bold although italic and red were opened after it, so y keeps
    // "ir". In the third, closing lime brings red back for z. Size and material tags are taken out
    // of the text but set none of the described formats.
    const Case cases[] = {
        {"<b><i><color=red>x</b>y</i>z</color>w", "bir ir r ."},
        {"<b><b>x</b>y</b>z", "b b ."},
        {"<color=red>x<color=lime>y</color>z</color>w", "r g r ."},
        {"<b>x</i>", "b b b b b"},            // "</i>" closes nothing and is shown, in bold
        {"<<<b>x", ". . b"},                  // only the last '<' starts the tag
        {"<x<b>y>", ". . b b"},
        {"<size=3><material=1>x</size>y", ". ."},
    };
    // Writes one group per character, separated by spaces. Any markup colour other than opaque red
    // comes out as "g", so the cases may use only red and one other colour.
    auto describe = [](const std::vector<Text::Character>& chars) {
        std::string out;
        for (const Text::Character& c : chars) {
            if (!out.empty()) out += ' ';
            std::string f;
            if (c.bold) f += 'b';
            if (c.italic) f += 'i';
            if (c.hasColor) f += c.markupColor == Color(1.0f, 0.0f, 0.0f, 1.0f) ? 'r' : 'g';
            out += f.empty() ? "." : f;
        }
        return out;
    };
    for (const Case& c : cases) EXPECT_EQ(describe(Text::Layout(c.text, true)), c.formats) << c.text;

    // A peer's name may hold any number of tags; the layout takes the same time per tag however many are open.
    std::string many;
    for (int i = 0; i < 66000; ++i) many += "<b>";
    many += "x";
    // No italic is open, so each "</i>" is shown as text, and the loose "<" after it is shown too
    // because it never becomes a tag. That makes five characters per round.
    for (int i = 0; i < 66000; ++i) many += "</i><";
    const auto chars = Text::Layout(many, true);
    // The "x" plus five characters for each of the 66000 rounds. The test ends here on a mismatch,
    // since front and back need a layout that is not empty.
    ASSERT_EQ(chars.size(), 1u + 66000u * 5u);
    EXPECT_TRUE(chars.front().bold);
    // None of the bold tags was closed, so bold still holds for the very last character.
    EXPECT_TRUE(chars.back().bold);
}

TEST(TextTest, ColourValuesOfTags) {
    Color c;
    ASSERT_TRUE(Text::ParseColor("#FF000080", c));
    // The last two digits are alpha: hexadecimal 80 is 128, out of 255.
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    ASSERT_TRUE(Text::ParseColor("#0f0", c));
    // In the short form each digit stands for a doubled pair, so 0f0 reads as 00ff00; without
    // alpha digits the colour is opaque.
    EXPECT_EQ(c, Color(0.0f, 1.0f, 0.0f, 1.0f));
    // Colour names are matched without regard to case.
    ASSERT_TRUE(Text::ParseColor("Yellow", c));
    EXPECT_EQ(c, Color(1.0f, 1.0f, 0.0f, 1.0f));
    // Digits outside the hexadecimal range, an empty value and a "#" with nothing after it are all
    // refused.
    EXPECT_FALSE(Text::ParseColor("#GG0000", c));
    EXPECT_FALSE(Text::ParseColor("", c));
    EXPECT_FALSE(Text::ParseColor("#", c));
}

} // namespace
