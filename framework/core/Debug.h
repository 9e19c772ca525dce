#pragma once

// The one logger of the game. Lines below the fixed minimum level (Warning)
// are dropped; the others are written to the engine console as
// "[Caller] message" and handed to the optional hook.
//
// Call sites normally use the macros, which name the calling class for the
// prefix:
//     DEBUG_LOG_ERROR("Scene load has already been requested! Ignoring scene load request for {0}", name);
// The plain functions (Debug::LogError(format, args...)) do not know their
// caller and write "UnknownClass"; pass Debug::From{"Name"} first to name one.

#include <concepts>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/Format.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

class Debug {
public:
    enum class LogLevel { Verbose = 1, Info = 2, Log = 3, Warning = 4, Error = 5 };

    /// Receives every written line, prefix included, with its level.
    using LogDelegate = std::function<void(const std::string& line, LogLevel level)>;

    /// The minimum level; nothing changes it, so Info and Log lines are never written.
    static constexpr LogLevel logLevel = LogLevel::Warning;

    /// The caller's name used when none is known.
    static constexpr std::string_view UNKNOWN_CLASS = "UnknownClass";

    /// The current world's hook (an embedding application may set it); empty by default.
    static LogDelegate& OnLog();

    /// The name of the class whose code writes a line.
    struct From {
        std::string_view name;
    };

    /// A format text that may be missing (a null pointer), as a missing message is written "null".
    class FormatText {
    public:
        FormatText(const char* text) : text(text ? std::optional<std::string_view>(text) : std::nullopt) {}
        FormatText(std::string_view text) : text(text) {}
        FormatText(const std::string& text) : text(std::string_view(text)) {}
        FormatText(std::nullptr_t) {}
        const std::optional<std::string_view>& Text() const { return text; }

    private:
        std::optional<std::string_view> text;
    };

    // --- writing ------------------------------------------------------------
    template <class... A>
    static void LogInfo(From caller, FormatText format, const A&... args) {
        LogFormattedString(LogLevel::Info, caller, format, args...);
    }
    template <class... A>
    static void Log(From caller, FormatText format, const A&... args) {
        LogFormattedString(LogLevel::Log, caller, format, args...);
    }
    template <class... A>
    static void LogWarning(From caller, FormatText format, const A&... args) {
        LogFormattedString(LogLevel::Warning, caller, format, args...);
    }
    template <class... A>
    static void LogError(From caller, FormatText format, const A&... args) {
        LogFormattedString(LogLevel::Error, caller, format, args...);
    }
    /// One value, written as its text form without formatting.
    template <class T>
        requires(!std::convertible_to<const T&, FormatText>)
    static void Log(From caller, const T& object) {
        if (!IsWritten(LogLevel::Log)) return;
        LogToConsole(caller, ObjectText(object), LogLevel::Log);
    }

    // The same without a known caller.
    template <class... A>
    static void LogInfo(FormatText format, const A&... args) {
        LogInfo(From{UNKNOWN_CLASS}, format, args...);
    }
    template <class... A>
    static void Log(FormatText format, const A&... args) {
        Log(From{UNKNOWN_CLASS}, format, args...);
    }
    template <class... A>
    static void LogWarning(FormatText format, const A&... args) {
        LogWarning(From{UNKNOWN_CLASS}, format, args...);
    }
    template <class... A>
    static void LogError(FormatText format, const A&... args) {
        LogError(From{UNKNOWN_CLASS}, format, args...);
    }
    template <class T>
        requires(!std::convertible_to<const T&, FormatText> && !std::same_as<T, From>)
    static void Log(const T& object) {
        Log(From{UNKNOWN_CLASS}, object);
    }

    // --- caller names ---------------------------------------------------------
    /// The simple name of the class a function belongs to, from the compiler's
    /// signature text (__PRETTY_FUNCTION__): no namespace, no template
    /// arguments; "UnknownClass" for free functions.
    static std::string CallerFromSignature(std::string_view signature);

    // --- internal steps -------------------------------------------------------
    /// Whether lines of the level are written at all.
    static constexpr bool IsWritten(LogLevel level) { return level >= logLevel; }

    /// Filters, then formats and writes; a format that fails is used as it stands.
    /// A dropped line costs no formatting.
    template <class... A>
    static void LogFormattedString(LogLevel level, From caller, FormatText format, const A&... args) {
        if (!IsWritten(level)) return;
        std::optional<std::string> message;
        if (format.Text()) {
            if constexpr (sizeof...(A) == 0) {
                message = Engine::TryFormat(*format.Text());
            } else {
                message = Engine::TryFormat(*format.Text(), ToFormatArg(args)...);
            }
            if (!message) message = std::string(*format.Text());
        }
        LogToConsole(caller, message, level);
    }
    /// Filters by level, prefixes the caller, writes to the console and calls the hook.
    static void LogToConsole(From caller, const std::optional<std::string>& message, LogLevel level);

    /// How an argument of any kind enters a format: numbers, booleans and
    /// text as they are; vectors and rotations as "(x, y, z)"; a type with a
    /// ToString found by lookup through it; enumerations as their number;
    /// anything printable through its stream output.
    template <class T>
    static Engine::FormatArg ToFormatArg(const T& value) {
        if constexpr (std::constructible_from<Engine::FormatArg, const T&>) {
            return Engine::FormatArg(value);
        } else if constexpr (std::is_same_v<T, Engine::Vector2> || std::is_same_v<T, Engine::Vector3> ||
                             std::is_same_v<T, Engine::Vector4>) {
            return Engine::FormatArg(VectorText(&value[0], T::length()));
        } else if constexpr (std::is_same_v<T, Engine::Quaternion>) {
            const float parts[4] = {value.x, value.y, value.z, value.w};
            return Engine::FormatArg(VectorText(parts, 4));
        } else if constexpr (requires { std::string(ToString(value)); }) {
            return Engine::FormatArg(std::string(ToString(value)));
        } else if constexpr (std::is_enum_v<T>) {
            return Engine::FormatArg(static_cast<std::underlying_type_t<T>>(value));
        } else {
            static_assert(requires(std::ostream& os) { os << value; }, "Debug cannot write this argument");
            std::ostringstream out;
            out << value;
            return Engine::FormatArg(out.str());
        }
    }

private:
    static std::string VectorText(const float* parts, int count);

    template <class T>
    static std::optional<std::string> ObjectText(const T& object) {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
            if (object == nullptr) return std::nullopt;
        }
        auto text = Engine::FormatValue(ToFormatArg(object), {});
        return text ? std::move(*text) : std::string();
    }
};

} // namespace ZUNT::VR

// The calling class's name, worked out once per call site.
#define ZUNT_VR_DEBUG_WRITE(function, ...)                                                                \
    do {                                                                                                  \
        static const std::string zuntDebugCaller_ = ::ZUNT::VR::Debug::CallerFromSignature(__PRETTY_FUNCTION__); \
        ::ZUNT::VR::Debug::function(::ZUNT::VR::Debug::From{zuntDebugCaller_}, __VA_ARGS__);             \
    } while (false)

#define DEBUG_LOG_INFO(...) ZUNT_VR_DEBUG_WRITE(LogInfo, __VA_ARGS__)
#define DEBUG_LOG(...) ZUNT_VR_DEBUG_WRITE(Log, __VA_ARGS__)
#define DEBUG_LOG_WARNING(...) ZUNT_VR_DEBUG_WRITE(LogWarning, __VA_ARGS__)
#define DEBUG_LOG_ERROR(...) ZUNT_VR_DEBUG_WRITE(LogError, __VA_ARGS__)
