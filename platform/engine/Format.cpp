/*
 * Turns numbers, booleans and text into strings under brace-style formats. TryFormat walks the
 * format and hands each item to FormatValue, where integers and finite reals become a Number, a
 * string of decimal digits with a scale. Rounding and layout then work on those digits, so no
 * floating-point arithmetic blurs them. A letter with an optional precision selects a standard
 * layout, and other non-empty format parts are read as custom patterns by CustomText. A format
 * that cannot be used comes back as nullopt, which TryFormat passes on in place of partial output.
 */
#include "platform/engine/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine {

namespace {

// Index and alignment values are capped so a hostile format cannot ask for a
// megabyte of padding; precisions likewise.
constexpr int kIndexLimit = 1000000;
constexpr int kWidthLimit = 1000000;
// Inclusive, unlike the two limits above: a precision of exactly 1000 is accepted, while an index
// or width of 1000000 is refused.
constexpr int kPrecisionLimit = 1000;

// Significant digits floats are cut to before a custom pattern applies.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// Shortest text switches to exponent form above this many integer digits.
constexpr int kDoubleShortestDigits = 17;
constexpr int kFloatShortestDigits = 9;

/// A decimal number: value = 0.d1d2d3... x 10^scale. digits has no leading or
/// trailing zeros; empty means zero.
struct Number {
    bool negative = false;
    std::string digits;
    // Counts the digits before the point when positive: 123.45 is 12345 with scale 3, and 0.0012
    // is 12 with scale -2.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
};

// Each leading zero removed lowers the scale by one, while trailing zeros go without a change:
// 00120 at scale 3 becomes 12 at scale 1, still 1.2. The sign is kept even for zero, which lets
// GeneralText print -0.
void Trim(Number& n)
{
    const size_t first = n.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    n.digits.erase(0, first);
    n.scale -= int(first);
    n.digits.erase(n.digits.find_last_not_of('0') + 1);
}

/// Keeps the first `keep` digits, halves away from zero.
void RoundAt(Number& n, int keep)
{
    if (keep >= int(n.digits.size())) return;
    // The rounding place lies beyond a leading zero, so the value is under half a unit there:
    // 0.004 to no decimals has keep -2 and becomes zero.
    if (keep < 0) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    const bool up = n.digits[size_t(keep)] >= '5';
    n.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && n.digits[size_t(i)] == '9') n.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++n.digits[size_t(i)];
        } else {
            // The carry ran through every kept digit: 9.96 kept to two digits turns 99 into 00,
            // then 100 with scale 2, which Trim reduces to 1, meaning 10. With keep 0 it turns 0.6
            // into 1.
            n.digits.insert(n.digits.begin(), '1');
            ++n.scale;
        }
    }
    Trim(n);
}

/// Rounds to `decimals` digits after the point.
void RoundToDecimals(Number& n, int decimals)
{
    if (n.IsZero()) return;
    RoundAt(n, n.scale + decimals);
}

Number FromInteger(const FormatArg& arg)
{
    Number n;
    std::uint64_t magnitude;
    if (arg.isUnsigned()) {
        magnitude = std::uint64_t(arg.integer());
    } else {
        n.negative = arg.integer() < 0;
        // Negated as an unsigned value, because the lowest 64-bit integer has no positive
        // counterpart in the signed type.
        magnitude = n.negative ? 0 - std::uint64_t(arg.integer()) : std::uint64_t(arg.integer());
    }
    n.digits = std::to_string(magnitude);
    n.scale = int(n.digits.size());
    Trim(n);
    return n;
}

/// Parses to_chars scientific output "d.ddde+XX" into a Number.
Number FromScientific(std::string_view text, bool negative)
{
    Number n;
    n.negative = negative;
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') n.digits += text[i];
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus.
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // One more than the exponent, since the point moves from behind the first digit to in front of
    // it.
    n.scale = exponent + 1;
    Trim(n);
    return n;
}

/// The exact decimal expansion of a finite double (a float widens exactly).
Number ExactDigits(double value)
{
    Number n;
    n.negative = std::signbit(value);
    const double a = std::fabs(value);
    if (a == 0.0) return n;
    // A binary fraction with k bits after the point has exactly k decimals.
    int exp2 = 0;
    const double frac = std::frexp(a, &exp2);
    // frac lies in [0.5, 1), so 53 bits hold the whole fraction as an integer. For 0.75 that is 3
    // x 2^51; the loop strips the zero bits to 3 with lowBit -2, and two decimals print it
    // exactly. Zero has returned already, so the loop ends.
    auto mantissa = std::uint64_t(std::ldexp(frac, 53));
    int lowBit = exp2 - 53;
    while ((mantissa & 1u) == 0) {
        mantissa >>= 1;
        ++lowBit;
    }
    const int decimals = lowBit < 0 ? -lowBit : 0;
    // The largest double has 309 integer digits, so 400 extra characters cover them and the point.
    std::vector<char> buf(size_t(decimals) + 400);
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, decimals);
    const std::string_view text(buf.data(), size_t(res.ptr - buf.data()));
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    n.digits.assign(whole);
    if (point != std::string_view::npos) n.digits.append(text.substr(point + 1));
    n.scale = int(whole.size());
    Trim(n);
    return n;
}

Number ShortestDigits(double value, bool isFloat)
{
    char buf[64];
    // A float is narrowed first, so the shortest text that reads back as that float is found: 0.1f
    // gives 1 digit, where the widened double would need many more.
    const auto res = isFloat
        ? std::to_chars(buf, buf + sizeof buf, std::fabs(float(value)), std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    return FromScientific(std::string_view(buf, size_t(res.ptr - buf)), std::signbit(value));
}

// ---- layouts ------------------------------------------------------------------

void AppendExponent(std::string& out, int exponent, char letter, int minDigits)
{
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (int(digits.size()) < minDigits) out.append(size_t(minDigits) - digits.size(), '0');
    out += digits;
}

/// Digit at decimal position `pos` (1 = units, 0 = tenths, -1 = hundredths...).
char DigitAt(const Number& n, int pos)
{
    // Positions outside the stored digits read as 0, which restores trimmed zeros: 1200 is 12 with
    // scale 4, so its units position gives index 3.
    const int index = n.scale - pos;
    return index >= 0 && index < int(n.digits.size()) ? n.digits[size_t(index)] : '0';
}

/// Fixed layout with `decimals` digits after the point (already rounded).
std::string FixedText(const Number& n, int decimals, bool grouped)
{
    std::string out;
    // The sign is dropped once rounding has left nothing, so -0.001 at two decimals reads 0.00.
    if (n.negative && !n.IsZero()) out += '-';
    const int intDigits = std::max(n.scale, 1);
    for (int pos = intDigits; pos >= 1; --pos) {
        out += DigitAt(n, pos);
        // Commas follow positions 4, 7, 10 and so on; pos > 1 keeps one from following the units
        // digit.
        if (grouped && pos > 1 && (pos - 1) % 3 == 0) out += ',';
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += DigitAt(n, -i);
    }
    return out;
}

/// The general layout: fixed unless the point sits more than maxDigits to the
/// right or the value is below 10^-4; trailing zeros never shown.
std::string GeneralText(const Number& n, int maxDigits, char expLetter)
{
    if (n.IsZero()) return n.negative ? "-0" : "0";
    std::string out;
    if (n.negative) out += '-';
    // 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and becomes 1E-05.
    if (n.scale > maxDigits || n.scale < -3) {
        out += n.digits[0];
        if (n.digits.size() > 1) {
            out += '.';
            out.append(n.digits, 1);
        }
        AppendExponent(out, n.scale - 1, expLetter, 2);
        return out;
    }
    const int decimals = std::max(0, int(n.digits.size()) - n.scale);
    for (int pos = std::max(n.scale, 1); pos >= 1; --pos) out += DigitAt(n, pos);
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += DigitAt(n, -i);
    }
    return out;
}

std::string ScientificText(Number n, int decimals, char expLetter)
{
    // Comes before the exponent is taken, because a carry can raise the scale: 9.96 at one decimal
    // becomes 1.0E+001.
    RoundAt(n, decimals + 1);
    std::string out;
    if (n.negative && !n.IsZero()) out += '-';
    const int exponent = n.IsZero() ? 0 : n.scale - 1;
    out += n.IsZero() ? '0' : n.digits[0];
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) out += i < int(n.digits.size()) ? n.digits[size_t(i)] : '0';
    }
    AppendExponent(out, exponent, expLetter, 3);
    return out;
}

// ---- custom patterns ----------------------------------------------------------

/// Splits a pattern into its ';' sections, honouring quotes and escapes.
std::vector<std::string_view> SplitSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == ';' && sections.size() < 2) {
            // At most two cuts are made, so a further semicolon stays in the third section and is
            // printed as it stands.
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(std::min(start, pattern.size())));
    return sections;
}

// What a section asks for, with positions counted in digit slots rather than characters. In
// #,##0.0# there are 6 slots, decimalPos is 4, firstZero is 3 (slots before the first 0) and
// lastZero is 5 (slots up to and including the last 0).
struct PatternShape {
    int digitCount = 0;
    int decimalPos = -1;
    int firstZero = std::numeric_limits<int>::max();
    int lastZero = 0;
    bool grouped = false;
    int scaleAdjust = 0;
    bool exponent = false;
};

PatternShape ScanPattern(std::string_view s)
{
    PatternShape shape;
    int commaPos = -1;
    int commaCount = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
        case '#': ++shape.digitCount; break;
        case '0':
            if (shape.firstZero == std::numeric_limits<int>::max()) shape.firstZero = shape.digitCount;
            ++shape.digitCount;
            shape.lastZero = shape.digitCount;
            break;
        case '.':
            if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
            break;
        case ',':
            if (shape.digitCount > 0 && shape.decimalPos < 0) {
                if (commaPos >= 0) {
                    // Still at the same slot, so this comma extends the current run; a comma after
                    // further slots proves that the earlier run sat between digits and groups.
                    if (commaPos == shape.digitCount) {
                        ++commaCount;
                        break;
                    }
                    shape.grouped = true;
                }
                commaPos = shape.digitCount;
                commaCount = 1;
            }
            break;
        case '%': shape.scaleAdjust += 2; break;
        case 'E':
        case 'e': {
            const size_t next = i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') ? i + 2 : i + 1;
            if (next < s.size() && s[next] == '0') shape.exponent = true;
            break;
        }
        case '\\': ++i; break;
        case '\'':
        case '"': {
            const size_t close = s.find(c, i + 1);
            i = close == std::string_view::npos ? s.size() : close;
            break;
        }
        default: break;
        }
    }
    // Set before the comma test, so that trailing commas scale in a pattern without a point: 0,,
    // has two, moves the scale by -6 and shows 1234567 as 1.
    if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
    if (commaPos >= 0) {
        // Commas right before the point scale; elsewhere they group.
        if (commaPos == shape.decimalPos)
            shape.scaleAdjust -= commaCount * 3;
        else
            shape.grouped = true;
    }
    return shape;
}

std::optional<std::string> CustomText(Number n, std::string_view pattern)
{
    const std::vector<std::string_view> sections = SplitSections(pattern);
    // A missing or empty section leaves the value to the first one.
    auto usable = [&](size_t i) { return i < sections.size() && !sections[i].empty(); };

    size_t section = 0;
    if (n.IsZero() && usable(2))
        section = 2;
    else if (n.negative && !n.IsZero() && usable(1))
        section = 1;

    PatternShape shape = ScanPattern(sections[section]);
    if (shape.exponent) return std::nullopt;
    if (!n.IsZero()) {
        // Percent signs and scaling commas apply before rounding: 0.256 under 0% gets scale 2,
        // rounds to 26 and prints 26%.
        n.scale += shape.scaleAdjust;
        RoundToDecimals(n, shape.digitCount - shape.decimalPos);
        // Rounded away to nothing: the zero section speaks for it.
        if (n.IsZero() && section != 2 && usable(2)) {
            section = 2;
            shape = ScanPattern(sections[section]);
            if (shape.exponent) return std::nullopt;
        }
    }
    const std::string_view s = sections[section];

    const int intSlots = shape.decimalPos;
    // Integer slots from the first 0 up to the point print a digit even where the number has none;
    // with no 0 at all firstZero is the largest int and the count is 0.
    const int mandatoryInt = shape.firstZero < intSlots ? intSlots - shape.firstZero : 0;
    const int mandatoryFrac = shape.lastZero > intSlots ? shape.lastZero - intSlots : 0;
    const int numberFrac = n.IsZero() ? 0 : std::max(0, int(n.digits.size()) - n.scale);
    const int shownFrac = std::max(mandatoryFrac, numberFrac);
    const int numberInt = n.IsZero() ? 0 : std::max(0, n.scale);

    std::string out;
    // Just the first section gets an automatic minus; the section for negatives shows a sign if
    // its own text contains one.
    if (section == 0 && n.negative && !n.IsZero()) out += '-';

    int intPos = intSlots; // decimal position of the next integer slot
    int fracPos = 0;       // fractional slots passed so far
    bool pointSeen = false;
    bool overflowDone = false;

    auto emitInt = [&](int pos) {
        out += DigitAt(n, pos);
        if (shape.grouped && pos > 1 && (pos - 1) % 3 == 0) out += ',';
    };
    // Digits beyond the pattern's integer slots all go in front of the first.
    auto emitOverflow = [&]() {
        if (overflowDone) return;
        overflowDone = true;
        // 12345 under 00-00 prints its extra 1 ahead of the first slot and gives 123-45.
        for (int pos = numberInt; pos > intSlots; --pos) emitInt(pos);
    };

    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
        case '#':
        case '0':
            emitOverflow();
            if (!pointSeen) {
                // A slot above the number's digits prints only at or after the first 0: 7 under
                // #00 skips the # and gives 07.
                if (intPos <= numberInt || intPos <= mandatoryInt) emitInt(intPos);
                --intPos;
            } else {
                ++fracPos;
                if (fracPos <= shownFrac) out += DigitAt(n, 1 - fracPos);
            }
            break;
        case '.':
            if (!pointSeen) {
                // Needed for patterns with no integer slot: 12.5 under .00 still prints 12 before
                // the point.
                emitOverflow();
                pointSeen = true;
                // With no fraction to show the point goes too, so 3 under 0.# gives 3.
                if (shownFrac > 0) out += '.';
            }
            break;
        case ',': break;
        case '%': out += '%'; break;
        case '\\':
            if (i + 1 < s.size()) out += s[++i];
            break;
        case '\'':
        case '"': {
            const size_t close = s.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? s.size() : close;
            out.append(s.substr(i + 1, end - i - 1));
            i = end;
            break;
        }
        default: out += c; break;
        }
    }
    return out;
}

// ---- standard formats ---------------------------------------------------------

struct Standard {
    char letter = 0;
    int precision = -1; // -1: none given
};

/// A letter followed only by digits is a standard format; anything else is a
/// custom pattern (nullopt). Precision above the cap marks the format bad.
std::optional<Standard> ParseStandard(std::string_view f, bool& bad)
{
    bad = false;
    if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return std::nullopt;
    Standard st{f[0], -1};
    if (f.size() == 1) return st;
    long long p = 0;
    for (size_t i = 1; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9') return std::nullopt;
        // Stops growing once past the cap, so a long run of digits cannot overflow p; the
        // remaining characters are still checked for being digits.
        if (p <= kPrecisionLimit) p = p * 10 + (f[i] - '0');
    }
    if (p > kPrecisionLimit) {
        bad = true;
        return std::nullopt;
    }
    st.precision = int(p);
    return st;
}

std::string HexText(const FormatArg& arg, bool upper, int minDigits)
{
    auto bits = std::uint64_t(arg.integer());
    // Clears the sign extension above a narrower type, so -1 in four bytes gives ffffffff. Eight
    // bytes skip it, as a shift by 64 is undefined.
    if (arg.byteWidth() < 8) bits &= (std::uint64_t(1) << (arg.byteWidth() * 8)) - 1; // two's complement of the type
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
    std::string digits(buf, res.ptr);
    if (upper) std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) { return c >= 'a' ? char(c - 32) : c; });
    if (int(digits.size()) < minDigits) digits.insert(0, size_t(minDigits) - digits.size(), '0');
    return digits;
}

/// Standard formats shared by integers and floats once they are Numbers.
std::optional<std::string> StandardNumberText(Number n, char letter, int precision, int generalDigits)
{
    const bool lower = letter >= 'a';
    switch (letter) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        const int decimals = precision < 0 ? 2 : precision;
        RoundToDecimals(n, decimals);
        return FixedText(n, decimals, letter == 'N' || letter == 'n');
    }
    case 'P':
    case 'p': {
        const int decimals = precision < 0 ? 2 : precision;
        // Multiplies by 100 exactly; 0.256 with the default two decimals reads 25.60 %.
        if (!n.IsZero()) n.scale += 2;
        RoundToDecimals(n, decimals);
        return FixedText(n, decimals, true) + " %";
    }
    case 'E':
    case 'e': return ScientificText(n, precision < 0 ? 6 : precision, lower ? 'e' : 'E');
    case 'G':
    case 'g':
        // A precision of 0 counts as none given. Otherwise it is both the digits kept and the
        // limit for fixed layout: 1234 at precision 2 becomes 1.2E+03.
        if (precision > 0) {
            RoundAt(n, precision);
            return GeneralText(n, precision, lower ? 'e' : 'E');
        }
        return GeneralText(n, generalDigits, lower ? 'e' : 'E');
    default: return std::nullopt;
    }
}

std::optional<std::string> FormatInteger(const FormatArg& arg, std::string_view f)
{
    Number n = FromInteger(arg);
    if (f.empty()) return GeneralText(n, std::numeric_limits<int>::max(), 'E');
    bool bad = false;
    const std::optional<Standard> st = ParseStandard(f, bad);
    if (bad) return std::nullopt;
    if (!st) return CustomText(std::move(n), f);
    const int p = st->precision;
    switch (st->letter) {
    case 'D':
    case 'd': {
        // Built without the sign so that padding counts digits alone: -5 at precision 3 gives
        // -005.
        std::string digits = FixedText(Number{false, n.digits, n.scale}, 0, false);
        if (int(digits.size()) < p) digits.insert(0, size_t(p) - digits.size(), '0');
        return (n.negative ? "-" : "") + digits;
    }
    case 'X':
    case 'x': return HexText(arg, st->letter == 'X', p);
    // D and X are handled above and not in StandardNumberText, so finite reals given either letter
    // are refused.
    default: return StandardNumberText(std::move(n), st->letter, p, std::numeric_limits<int>::max());
    }
}

std::optional<std::string> FormatReal(double value, bool isFloat, std::string_view f)
{
    // Returned before the format part is parsed, so even an unusable one is ignored for these
    // values.
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
    const int shortestDigits = isFloat ? kFloatShortestDigits : kDoubleShortestDigits;
    auto shortest = [&](char expLetter) {
        const Number n = ShortestDigits(value, isFloat);
        // A double of 1e16 has scale 17 and prints in full; 1e17 has scale 18 and prints as 1E+17.
        return GeneralText(n, std::max(int(n.digits.size()), shortestDigits), expLetter);
    };
    if (f.empty()) return shortest('E');
    bool bad = false;
    const std::optional<Standard> st = ParseStandard(f, bad);
    if (bad) return std::nullopt;
    if (!st) {
        Number n = ExactDigits(value);
        // Cutting to 15 digits first hides binary noise, and can change the rounding: 2.675 is
        // stored slightly low, yet 0.00 shows 2.68 for a double, while F2 rounds the exact digits
        // to 2.67.
        RoundAt(n, isFloat ? kFloatCustomDigits : kDoubleCustomDigits);
        return CustomText(std::move(n), f);
    }
    const char letter = st->letter;
    if (letter == 'R' || letter == 'r' || ((letter == 'G' || letter == 'g') && st->precision <= 0))
        return shortest(letter == 'g' ? 'e' : 'E');
    return StandardNumberText(ExactDigits(value), letter, st->precision, shortestDigits);
}

size_t CodePoints(std::string_view s)
{
    // UTF-8 continuation bytes (10xxxxxx) do not start a character.
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<std::string> FormatValue(const FormatArg& value, std::string_view formatPart)
{
    switch (value.kind()) {
    case FormatArg::Kind::Bool: return std::string(value.boolean() ? "True" : "False");
    case FormatArg::Kind::Text: return value.text();
    case FormatArg::Kind::Integer: return FormatInteger(value, formatPart);
    case FormatArg::Kind::Float: return FormatReal(value.real(), true, formatPart);
    case FormatArg::Kind::Double: return FormatReal(value.real(), false, formatPart);
    }
    return std::nullopt;
}

std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16);
    const size_t size = format.size();
    size_t pos = 0;
    while (pos < size) {
        const char c = format[pos];
        if (c == '}') {
            if (pos + 1 < size && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < size && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }

        // A format item: {index[,alignment][:formatPart]}
        ++pos;
        if (pos >= size || !IsDigit(format[pos])) return std::nullopt;
        int index = 0;
        while (pos < size && IsDigit(format[pos])) {
            index = index * 10 + (format[pos] - '0');
            // Tested at every digit, so index stays too small to overflow.
            if (index >= kIndexLimit) return std::nullopt;
            ++pos;
        }
        while (pos < size && format[pos] == ' ') ++pos;

        int width = 0;
        bool left = false;
        if (pos < size && format[pos] == ',') {
            ++pos;
            while (pos < size && format[pos] == ' ') ++pos;
            if (pos < size && format[pos] == '-') {
                left = true;
                ++pos;
            }
            if (pos >= size || !IsDigit(format[pos])) return std::nullopt;
            while (pos < size && IsDigit(format[pos])) {
                width = width * 10 + (format[pos] - '0');
                if (width >= kWidthLimit) return std::nullopt;
                ++pos;
            }
            while (pos < size && format[pos] == ' ') ++pos;
        }

        std::string_view part;
        if (pos < size && format[pos] == ':') {
            const size_t start = ++pos;
            while (pos < size && format[pos] != '}') {
                // The part ends at the first closing brace, and quotes give no protection, so
                // neither brace can appear inside it.
                if (format[pos] == '{') return std::nullopt;
                ++pos;
            }
            part = format.substr(start, pos - start);
        }
        if (pos >= size || format[pos] != '}') return std::nullopt;
        ++pos;

        if (size_t(index) >= args.size()) return std::nullopt;
        const std::optional<std::string> text = FormatValue(args[size_t(index)], part);
        if (!text) return std::nullopt;
        // Width counts code points, not bytes, so text with multi-byte characters is not padded
        // short.
        const size_t length = CodePoints(*text);
        const size_t pad = size_t(width) > length ? size_t(width) - length : 0;
        if (!left) out.append(pad, ' ');
        out += *text;
        if (left) out.append(pad, ' ');
    }
    return out;
}

// Dereferencing holds because an empty format part takes FormatReal to a return that has text:
// NaN, an infinity or the shortest digits.
std::string ToText(float value) { return *FormatReal(value, true, {}); }
std::string ToText(double value) { return *FormatReal(value, false, {}); }

} // namespace Engine
