/*
 * Splits a UTF-8 string into characters, taking known markup tags out and giving each character
 * the bold, italic and colour settings in force where it stands. Layout walks the string from
 * front to back: a '<' may lead through ParseTag to OpenTags, which holds the open tags, and
 * whatever is not a usable tag becomes a character formatted from them. The counting and text
 * methods each run the layout again and keep no result.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace Engine::UI {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, and bytes above 0x7F are negative where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool IsUnsignedNumber(std::string_view v) {
    return !v.empty() &&
           std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

/// Byte length of the UTF-8 sequence starting at s[i]; a malformed byte counts alone.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes, and a following
    // 0xA9 passes since 0xA9 >> 6 is 2. Every failure returns 1, never 0, which keeps Layout
    // moving forward.
    size_t len = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 1;
    if (i + len > s.size()) return 1;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 1;
    return len;
}

enum class TagKind { Bold, Italic, Size, Color, Material };

struct ParsedTag {
    TagKind kind;
    bool closing = false;
    Color color{1.0f};
};

/// Reads the tag body between '<' and '>'; nothing when it is not a known, well-formed tag.
std::optional<ParsedTag> ParseTag(std::string_view body) {
    ParsedTag tag{TagKind::Bold};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const size_t eq = body.find('=');
    const std::string name = Lower(body.substr(0, eq));
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
    const bool hasValue = eq != std::string_view::npos;
    if (name == "b" || name == "i") {
        if (hasValue) return std::nullopt;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (name == "size" || name == "material") {
        tag.kind = name == "size" ? TagKind::Size : TagKind::Material;
        // An opening tag must have digits and a closing one must have no '='. An opening tag
        // without '=' fails too, since its value is empty. The number itself is only checked, not
        // kept.
        if (tag.closing ? hasValue : !IsUnsignedNumber(value)) return std::nullopt;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) return hasValue ? std::nullopt : std::optional<ParsedTag>(tag);
        if (!Text::ParseColor(value, tag.color)) return std::nullopt;
        return tag;
    }
    return std::nullopt;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool Text::ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        const size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        const bool shortForm = n <= 4;
        const size_t channels = shortForm ? n : n / 2;
        float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (size_t k = 0; k < channels; ++k) {
            // A single digit d stands for dd, which is d * 17: in "#f80" the 8 gives 136, the same
            // as 0x88, and 136 / 255 is about 0.533. With three or six digits the alpha channel
            // keeps its 1.
            const int v =
                shortForm ? HexDigit(hex[k]) * 17 : HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1]);
            rgba[k] = static_cast<float>(v) / 255.0f;
        }
        out = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
        return true;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {
        {"aqua", {0.0f, 1.0f, 1.0f, 1.0f}},         {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},         {"brown", {0.647f, 0.165f, 0.165f, 1.0f}},
        {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},         {"darkblue", {0.0f, 0.0f, 0.627f, 1.0f}},
        {"fuchsia", {1.0f, 0.0f, 1.0f, 1.0f}},      {"green", {0.0f, 0.502f, 0.0f, 1.0f}},
        {"grey", {0.502f, 0.502f, 0.502f, 1.0f}},   {"lightblue", {0.678f, 0.847f, 0.902f, 1.0f}},
        {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},         {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
        {"maroon", {0.502f, 0.0f, 0.0f, 1.0f}},     {"navy", {0.0f, 0.0f, 0.502f, 1.0f}},
        {"olive", {0.502f, 0.502f, 0.0f, 1.0f}},    {"orange", {1.0f, 0.647f, 0.0f, 1.0f}},
        {"purple", {0.502f, 0.0f, 0.502f, 1.0f}},   {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"silver", {0.753f, 0.753f, 0.753f, 1.0f}}, {"teal", {0.0f, 0.502f, 0.502f, 1.0f}},
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},        {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
    };
    const std::string lower = Lower(value);
    for (const Named& n : names)
        if (lower == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

namespace {

/// The tags open at a point of the text, kept so that each character and each
/// tag costs the same however many are open (a peer's text may open thousands).
/// A closing tag ends the latest open tag of its kind.
class OpenTags {
public:
    // Kinds are counted separately, so tags may close out of order: after bold and then italic,
    // closing bold leaves italic on.
    void Open(const ParsedTag& tag) {
        ++counts[Index(tag.kind)];
        if (tag.kind == TagKind::Color) colors.push_back(tag.color);
    }
    /// False when no tag of that kind is open.
    bool Close(TagKind kind) {
        int& count = counts[Index(kind)];
        if (count == 0) return false;
        --count;
        // The colour count and the stack change together, so a non-zero count means there is an
        // element to remove. With red opened and then blue, closing one brings the text back to
        // red.
        if (kind == TagKind::Color) colors.pop_back();
        return true;
    }
    void Format(Text::Character& c) const {
        c.bold = counts[Index(TagKind::Bold)] > 0;
        c.italic = counts[Index(TagKind::Italic)] > 0;
        c.hasColor = !colors.empty();
        if (c.hasColor) c.markupColor = colors.back();
    }

private:
    static size_t Index(TagKind kind) { return static_cast<size_t>(kind); }

    // One count for each TagKind, indexed by the enumerator's value; a new kind needs a larger
    // array.
    std::array<int, 5> counts{};
    std::vector<Color> colors;  // the open colour tags, latest last: it colours the text
};

/// The position of the next `c` at or after `from`, found once per occurrence however often it is asked.
class NextOf {
public:
    NextOf(std::string_view s, char c) : s(s), c(c) {}
    /// `from` never goes back between calls.
    size_t From(size_t from) {
        // Search again only once `from` has passed the last answer; once none is left, none ever is.
        if (!searched || (at != std::string_view::npos && at < from)) {
            at = s.find(c, from);
            searched = true;
        }
        return at;
    }

private:
    std::string_view s;
    char c;
    size_t at = 0;
    bool searched = false;
};

} // namespace

std::vector<Text::Character> Text::Layout(std::string_view s, bool richText) {
    std::vector<Character> out;
    OpenTags open;
    NextOf nextClose(s, '>');
    NextOf nextOpen(s, '<');
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            const size_t close = nextClose.From(i + 1);
            const size_t following = nextOpen.From(i + 1);
            // The '>' must come before the next '<'. Otherwise this '<' is plain text and the scan
            // resumes right after it, so a tag that starts later still works. It also keeps the
            // bodies given to ParseTag from overlapping, so long runs of '<' are not parsed over
            // and over.
            if (close != std::string_view::npos && (following == std::string_view::npos || close < following)) {
                if (auto tag = ParseTag(s.substr(i + 1, close - i - 1))) {
                    // Open returns nothing, so the comma expression supplies true. A closing tag
                    // with no open partner is not consumed and appears as text.
                    const bool consumed = tag->closing ? open.Close(tag->kind) : (open.Open(*tag), true);
                    if (consumed) {
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        const size_t len = SequenceLength(s, i);
        Character c;
        c.utf8 = std::string(s.substr(i, len));
        open.Format(c);
        out.push_back(std::move(c));
        i += len;
    }
    return out;
}

// Nothing is cached: each call lays the text out again, and the methods below all go through here,
// so a caller that needs several of them pays for each.
std::vector<Text::Character> Text::Characters() const {
    return Layout(text, supportRichText);
}

// Counts UTF-8 sequences outside consumed tags, so a letter followed by a combining accent counts
// as two.
int Text::CharacterCount() const {
    return static_cast<int>(Characters().size());
}

int Text::VisibleCharacterCount() const {
    const auto chars = Characters();
    return static_cast<int>(
        std::count_if(chars.begin(), chars.end(), [](const Character& c) { return c.Visible(); }));
}

// With rich text on, consumed tags are gone but rejected or unmatched ones remain as written; with
// it off, the result equals the source text.
std::string Text::PlainText() const {
    std::string out;
    for (const Character& c : Characters())
        out += c.utf8;
    return out;
}

std::string Text::VisibleText() const {
    std::string out;
    for (const Character& c : Characters())
        if (c.Visible()) out += c.utf8;
    return out;
}

} // namespace Engine::UI
