#pragma once

// Composite formatting in the style the game's texts and log lines are
// written in: "{0}", "{1,-8}", "{0:D2}", "{0:N2}", "{1:00000}", "{{" ... with
// invariant-culture output ("1,234.56", "True").
//
// Supported format parts
//   integers  D/d[n]  X/x[n]  N/n[n]  F/f[n]  E/e[n]  G/g[n]  P/p[n]  and
//             custom patterns
//   floats    N F E G P R (as above, G/R/none = shortest round trip) and
//             custom patterns
//   custom    0 # . , % 'quoted' "quoted" \escape and up to three ';'
//             sections (positive; negative; zero); a ',' right before the
//             point (or the end) divides by 1000
//   bool, text  the format part is ignored
// Not supported (the whole format fails): currency "C", exponent parts in
// custom patterns ("0.0E+0"), precisions above 1000.
//
// Rounding: fixed, grouped, percent and exponent formats round the value's
// exact binary value to the shown digits, halves away from zero (0.125 with
// "F2" is "0.13", 2.5 with "F0" is "3"; 2.675 is stored just below and gives
// "2.67"). Custom patterns first round floats to 15 significant digits (7 for
// float) and then to the pattern, halves away from zero, so 0.35f with "0.0"
// reads "0.4". A value that shows as zero in a fixed, grouped or custom
// format carries no minus sign.
//
// Shortest round-trip text (a bare "{0}" of a float or double, ToText) uses
// std::to_chars digits; exponent form "1E+20" is used only from 10^17
// (10^9 for float) up and below 10^-4. Infinity and NaN read "Infinity",
// "-Infinity" and "NaN" in every format.
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

/// One argument of a composite format: a boolean, an integer, a float, a
/// double or text. Plain char is text (a character), signed/unsigned char
/// are numbers.
class FormatArg {
public:
    enum class Kind : std::uint8_t { Bool, Integer, Float, Double, Text };

    template <std::integral T>
    FormatArg(T value) // NOLINT(google-explicit-constructor): implicit by design
    {
        if constexpr (std::is_same_v<T, bool>) {
            kind_ = Kind::Bool;
            integer_ = value ? 1 : 0;
        } else if constexpr (std::is_same_v<T, char>) {
            kind_ = Kind::Text;
            text_.assign(1, value);
        } else {
            kind_ = Kind::Integer;
            integer_ = static_cast<std::int64_t>(value); // keeps the bits of a large uint64_t
            unsigned_ = std::is_unsigned_v<T>;
            bytes_ = static_cast<std::uint8_t>(sizeof(T));
        }
    }
    FormatArg(float value) : kind_(Kind::Float), real_(value) {}
    FormatArg(double value) : kind_(Kind::Double), real_(value) {}
    FormatArg(long double value) : kind_(Kind::Double), real_(static_cast<double>(value)) {}
    /// A null pointer formats as empty text.
    FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    FormatArg(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}

    Kind kind() const { return kind_; }
    bool boolean() const { return integer_ != 0; }
    /// The stored integer; read as unsigned when isUnsigned().
    std::int64_t integer() const { return integer_; }
    bool isUnsigned() const { return unsigned_; }
    /// The size in bytes of the original integer type (for "X" of negatives).
    int byteWidth() const { return bytes_; }
    /// Float and Double arguments (a float is held exactly).
    double real() const { return real_; }
    const std::string& text() const { return text_; }

private:
    Kind kind_ = Kind::Integer;
    bool unsigned_ = false;
    std::uint8_t bytes_ = 8;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    std::string text_;
};

/// The composite format with its items replaced, or nullopt when the format is
/// malformed (a lone '{' or '}', bad index or alignment text, an unclosed
/// item, an unsupported format part) or names an argument beyond args.
std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args);

template <class... A>
    requires(std::constructible_from<FormatArg, A &&> && ...)
std::optional<std::string> TryFormat(std::string_view format, A&&... args)
{
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(std::forward<A>(args))...};
    return TryFormat(format, std::span<const FormatArg>(list.data(), list.size()));
}

/// One value formatted with a format part (the text after ':'; empty for the
/// default form); nullopt when the part is not supported for the value.
std::optional<std::string> FormatValue(const FormatArg& value, std::string_view formatPart);

/// Shortest text that reads back as the same value: 1.5f -> "1.5", 0.1f ->
/// "0.1", 3.0 -> "3".
std::string ToText(float value);
std::string ToText(double value);

} // namespace Engine
