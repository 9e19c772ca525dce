/*
 * Checks text formatting with numbered items in braces, each with an optional alignment and format
 * part, and the conversion of floating-point numbers to text. One table pairs formats and
 * arguments with the exact expected text, and a second lists inputs that must yield an empty
 * optional instead of partial text. The tables pass their arguments as a span, while a separate
 * test uses the variadic form. The last test parses the text back to prove that no value is lost.
 */
#include "platform/engine/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using Engine::FormatArg;
using Engine::TryFormat;

// One format with its arguments and the exact text they must give. An argument keeps the C++ type
// it was written with, which matters for width in hexadecimal and for digits in floats.
struct GoodCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(Format, FormatsTheTable)
{
    // A null C string is a valid argument and prints as empty text.
    const char* nullText = nullptr;
    const std::string name = "Morv";
    // Alignment applies after the format part: 7 with D2 becomes 07, then -4 pads it on the right
    // to four characters. D6 counts digits only, so -42 gives the sign plus six digits.
    // Hexadecimal follows the argument's width: -1 as int gives eight F digits, as int8_t two. F2
    // rounds the stored binary value, so 2.675 gives 2.67, while a custom pattern first reduces a
    // double to 15 digits, so 1.005 becomes 1.01 although it is stored slightly lower. Each comma
    // before the point divides by 1000: 2500000 with two gives 2.5.
    const GoodCase cases[] = {
        // items, order, escapes
        {"plain {{text}}", {}, "plain {text}"},
        {"{0}", {5}, "5"},
        {"{0} caught {1}", {"Ann", 3}, "Ann caught 3"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{{{0}}}", {7}, "{7}"},
        {"{0}", {name}, "Morv"},
        {"{0}", {std::string_view("view")}, "view"},
        {"[{0}]", {nullText}, "[]"},
        {"{0}", {'x'}, "x"},
        {"{0} {1}", {true, false}, "True False"},
        {"{0:D2}", {true}, "True"},  // booleans and text ignore the format part
        {"{0:N2}", {"text"}, "text"},
        // alignment
        {"{0,5}|", {42}, "   42|"},
        {"{0,-5}|", {42}, "42   |"},
        {"{0,3}", {"abcd"}, "abcd"},
        {"{0 , -4 :D2}|", {7}, "07  |"},
        {"{0,3}", {"\xC3\xA9"}, "  \xC3\xA9"},  // pads by characters, not bytes
        {"{0,6:F1}", {3.14159}, "   3.1"},
        // integers
        {"{0:d2}", {7}, "07"},
        {"{0:D2}", {123}, "123"},
        {"{0:D6}", {-42}, "-000042"},
        {"{0:d3}", {0}, "000"},
        {"{0:000}", {-7}, "-007"},
        {"{0:00000}", {42}, "00042"},
        {"{0:000}", {12345}, "12345"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N}", {1234}, "1,234.00"},
        {"{0:N0}", {-1234}, "-1,234"},
        {"{0:F1}", {12}, "12.0"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:X}", {std::int8_t(-1)}, "FF"},
        {"{0:X}", {std::int64_t(-2)}, "FFFFFFFFFFFFFFFE"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::uint8_t(200)}, "200"},
        {"{0:G3}", {12345}, "1.23E+04"},
        {"{0:E2}", {12345}, "1.23E+004"},
        {"{0:P0}", {3}, "300 %"},
        // floats: shortest round trip
        {"{0}", {1.5f}, "1.5"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {3.0}, "3"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {-2.25f}, "-2.25"},
        {"{0}", {1e20}, "1E+20"},
        {"{0}", {1e-5}, "1E-05"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0:R}", {0.3f}, "0.3"},
        {"{0}", {std::nan("")}, "NaN"},
        {"{0:F2}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        // floats: fixed formats round the exact value, halves away from zero
        {"{0:f2}", {3.14159f}, "3.14"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F0}", {0.5f}, "1"},
        {"{0:F2}", {2.675}, "2.67"},  // stored as 2.67499999...
        {"{0:F1}", {0.25f}, "0.3"},
        {"{0:F2}", {1e-9}, "0.00"},
        {"{0:F2}", {-0.001}, "0.00"},  // no sign on a shown zero
        {"{0:F3}", {9.9996}, "10.000"},
        {"{0:N2}", {1234.56}, "1,234.56"},
        {"{0:N2}", {1234.5f}, "1,234.50"},
        {"{0:N2}", {-1234567.891}, "-1,234,567.89"},
        {"{0:N2}", {0.0f}, "0.00"},
        {"{0:N2}", {999.999}, "1,000.00"},
        {"{0:P}", {0.1234}, "12.34 %"},
        {"{0:P1}", {-0.5f}, "-50.0 %"},
        {"{0:E}", {1234.5678}, "1.234568E+003"},
        {"{0:e1}", {0.000123}, "1.2e-004"},
        {"{0:G3}", {3.14159}, "3.14"},
        {"{0:G2}", {0.0000123}, "1.2E-05"},
        // custom patterns
        {"{0:0.0}", {0.35f}, "0.4"},  // floats go through 7 significant digits first
        {"{0:0.00}", {1.005}, "1.01"},  // and doubles through 15
        {"{0:0.0}", {2}, "2.0"},
        {"{0:0.0}", {-0.04}, "0.0"},
        {"{0:0.00}", {-3.14159}, "-3.14"},
        {"{0:#,0}", {1234567}, "1,234,567"},
        {"{0:#,0}", {0}, "0"},
        {"{0:#,0}", {999.6}, "1,000"},
        {"{0:#,##0.00}", {1234567.891}, "1,234,567.89"},
        {"{0:#.##}", {5}, "5"},
        {"{0:#.##}", {5.1}, "5.1"},
        {"{0:0.##}", {0.05}, "0.05"},
        {"{0:#}", {0}, ""},
        {"{0:.00}", {0.5}, ".50"},
        {"{0:.0}", {12.5}, "12.5"},
        {"{0:0,}", {1500}, "2"},  // a comma before the point divides by 1000
        {"{0:0,,.0}", {2500000}, "2.5"},
        {"{0:0%}", {0.25f}, "25%"},
        {"{0:00-00}", {1234}, "12-34"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:\\#0 \"pt\"}", {12}, "#12 pt"},
        {"{0:0;(0)}", {-5}, "(5)"},
        {"{0:0;(0)}", {5}, "5"},
        {"{0:0;(0);zero}", {0}, "zero"},
        {"{0:0.0;(0.0);zero}", {0.01}, "zero"},  // rounds to zero: the zero section
        {"{0:0;;zero}", {-5}, "-5"},  // empty negative section: the first, with sign
        {"{0:Lv 0}", {3}, "Lv 3"},
        {"{0:abc}", {3}, "abc"},
    };
    for (const GoodCase& c : cases) {
        const std::optional<std::string> text = TryFormat(c.format, std::span<const FormatArg>(c.args));
        // Must stop the test here, because the next line dereferences the optional and an empty
        // one has no value to read.
        ASSERT_TRUE(text.has_value()) << c.format;
        EXPECT_EQ(*text, c.expected) << c.format;
    }
}

// No expected text, since each of these must give an empty optional.
struct BadCase {
    const char* format;
    std::vector<FormatArg> args;
};

TEST(Format, MalformedFormatsGiveNothing)
{
    // The early rows break the brace syntax, name an argument that was not passed, or put a space,
    // sign or letter where the index belongs. A space is accepted after the index but not before
    // it. The later rows are well-formed items whose format part does not suit: D and X need an
    // integer, so 1.5 is refused, and R needs a floating-point value, so the integer 1 is refused.
    // Unknown letters, a precision of 1001 and an exponent in a custom pattern also fail.
    const BadCase cases[] = {
        {"{", {1}},
        {"}", {1}},
        {"a } b", {1}},
        {"{1}", {1}},
        {"{0}", {}},
        {"{a}", {1}},
        {"{}", {1}},
        {"{ 0}", {1}},
        {"{-1}", {1}},
        {"{0a}", {1}},
        {"{0,}", {1}},
        {"{0,-}", {1}},
        {"{0,a}", {1}},
        {"{0", {1}},
        {"{0,5", {1}},
        {"{0:D2", {1}},
        {"{0:D2}}", {1}},
        {"{0:{}", {1}},
        {"{99999999}", {1}},
        {"{0,99999999}", {1}},
        {"{0:Q}", {1}},
        {"{0:C}", {1}},
        {"{0:D}", {1.5f}},
        {"{0:X}", {1.5}},
        {"{0:R}", {1}},
        {"{0:F1001}", {1.5}},
        {"{0:0.0E+0}", {1.5}},
    };
    for (const BadCase& c : cases)
        EXPECT_FALSE(TryFormat(c.format, std::span<const FormatArg>(c.args)).has_value()) << c.format;
}

TEST(Format, VariadicFormTakesAnyMix)
{
    const std::string who = "Ann";
    // 2.25 is exact in binary, so F1 meets a true half and rounds away from zero to 2.3.
    EXPECT_EQ(TryFormat("{0}:{1:D2}:{2:F1}:{3}", who, 7, 2.25f, true), "Ann:07:2.3:True");
    EXPECT_EQ(TryFormat("no items"), "no items");
    // An empty argument list is accepted for plain text, but an item then has nothing to refer to.
    EXPECT_FALSE(TryFormat("{0}").has_value());
}

// The value is held as a double for both overloads, and isFloat picks which one is called.
// Widening a float to double is exact, so casting it back restores the same float.
struct ToTextCase {
    double value;
    bool isFloat;
    const char* expected;
};

TEST(Format, ToTextIsShortestAndRoundTrips)
{
    // The type decides how many digits are needed: a third as a float takes eight, while 0.1 + 0.2
    // as a double takes seventeen to differ from 0.3. For floats, 100000000 is still written out
    // and 1e9 switches to an exponent.
    const ToTextCase cases[] = {
        {1.5, true, "1.5"},
        {0.1f, true, "0.1"},
        {3.0, false, "3"},
        {1.0f / 3.0f, true, "0.33333334"},
        {0.1 + 0.2, false, "0.30000000000000004"},
        {-0.0, false, "-0"},
        {100000000.0, true, "100000000"},
        {1e9, true, "1E+09"},
        {123456789012345678.0, false, "1.2345678901234568E+17"},
        {std::numeric_limits<float>::max(), true, "3.4028235E+38"},
        {std::numeric_limits<double>::denorm_min(), false, "5E-324"},
    };
    for (const ToTextCase& c : cases) {
        if (c.isFloat) {
            const float f = float(c.value);
            const std::string text = Engine::ToText(f);
            EXPECT_EQ(text, c.expected);
            // Parsed as a float on purpose: 0.1 read as a double would not equal the float 0.1.
            EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
        } else {
            const std::string text = Engine::ToText(c.value);
            EXPECT_EQ(text, c.expected);
            // Negative zero compares equal to zero, so its sign is checked only by the text
            // comparison above.
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << text;
        }
    }
}

} // namespace
