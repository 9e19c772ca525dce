#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A label. The string is kept exactly as set, markup included; with rich text
/// on, the tags <b>, <i>, <size=n>, <color=value> and <material=n> (and their
/// closing tags) format the text instead of being shown. A colour value is
/// #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a colour name, optionally quoted. A tag
/// that is not well formed, or a closing tag with nothing of its kind open, is
/// shown as it is written; an open tag left unclosed lasts to the end.
///
/// Characters are UTF-8 code points of the shown text; white space and line
/// breaks count. Headless, so "visible" means not hidden by a fully
/// transparent colour tag (the graphic's own colour is not taken into account).
class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<FontAsset> font;
    int fontSize = 14;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;

    /// One shown character and the colour markup gives it (none: the graphic's colour).
    struct Character {
        std::string utf8;
        bool hasColor = false;
        Color markupColor{1.0f};
        bool bold = false;
        bool italic = false;
        bool Visible() const { return !hasColor || markupColor.a > 0.0f; }
    };
    /// The text as shown, one entry per character.
    std::vector<Character> Characters() const;

    /// Number of characters shown, markup excluded.
    int CharacterCount() const;
    /// Number of shown characters that are not fully transparent.
    int VisibleCharacterCount() const;
    /// The shown characters, markup removed.
    std::string PlainText() const;
    /// Only the characters that are not fully transparent.
    std::string VisibleText() const;

    /// Parses a colour the way colour tags do; false when it is not one.
    static bool ParseColor(std::string_view value, Color& out);
    /// Splits a string into shown characters.
    static std::vector<Character> Layout(std::string_view text, bool richText);
};

} // namespace Engine::UI
