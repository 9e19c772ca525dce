/*
 * Pins down what the tagged log writes: the formatted text, the class prefix, which levels reach
 * the console and what the hook is given. The probe types at the top serve only as call sites, so
 * that the macros can derive a prefix from different kinds of function. Log calls name no world;
 * they write to the current one, so the fixture builds a world first and then reads the result
 * back from a capture on its console. The last test feeds signature strings straight to the parser
 * and needs no world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/Debug.h"
#include "platform/engine/World.h"

using ZUNT::VR::Debug;
using Engine::ConsoleCapture;
using Engine::LogSeverity;

namespace ZUNT::VR::Morv {

// Callers of several shapes, to check the prefix the macros give.
class SceneLoaderProbe {
public:
    void Write() { DEBUG_LOG_ERROR("member"); }
    static void WriteStatic() { DEBUG_LOG_ERROR("static"); }
    void WriteConst() const { DEBUG_LOG_ERROR("const"); }
    // The log call sits in the lambda's own call operator, yet the prefix has to be the class
    // around the lambda, giving "[SceneLoaderProbe] lambda 1".
    void WriteFromLambda() {
        auto write = [](int n) { DEBUG_LOG_ERROR("lambda {0}", n); };
        write(1);
    }
    // Called for its log line only. The "<" in the operator's name must not be taken for the start
    // of a template argument list.
    bool operator<(const SceneLoaderProbe&) const {
        DEBUG_LOG_ERROR("operator");
        return false;
    }
    void operator()(int) { DEBUG_LOG_ERROR("call"); }
    struct Inner {
        // The innermost class gives the prefix, so this line starts with "[Inner]" and not with
        // the outer probe's name.
        void Write() { DEBUG_LOG_WARNING("nested"); }
    };
};

// Template arguments are left out of the prefix: GenericProbe<int> logs as "[GenericProbe]".
template <class T>
class GenericProbe {
public:
    void Write(const std::vector<T>&) { DEBUG_LOG_ERROR("template"); }
};

// With no class around it the prefix is "[UnknownClass]"; the enclosing namespace must not be used
// in its place.
void FreeWrite() { DEBUG_LOG_ERROR("free"); }

void LocalClassWrite() {
    // A class inside a function is named by itself, so the prefix is "[LocalProbe]" and not the
    // function's name.
    struct LocalProbe {
        void Write() { DEBUG_LOG_ERROR("local"); }
    };
    LocalProbe().Write();
}

} // namespace ZUNT::VR::Morv

namespace {

// The value is set to 3 because an enumeration is written as its number, and 3 cannot be confused
// with a default of 0.
enum class Color { Red = 3 };

/// Counts how often it is turned into text.
struct Costly {
    // Points at a counter owned by the test, so conversions are counted through a const object and
    // through copies as well.
    int* conversions;
};
// Declared after Debug.h is included, so the templates there can find it only by
// argument-dependent lookup. It therefore has to stay in the same namespace as Costly.
std::string ToString(const Costly& costly) {
    ++*costly.conversions;
    return "costly";
}

class DebugTest : public ::testing::Test {
protected:
    // Declared before the capture, which is built on this world's console and must be destroyed
    // first.
    Engine::World world;
    ConsoleCapture capture{world.console};
};

// Every line written, with its severity.
std::vector<std::pair<LogSeverity, std::string>> Written(const ConsoleCapture& capture) {
    std::vector<std::pair<LogSeverity, std::string>> out;
    for (const auto& line : capture.Lines()) out.emplace_back(line.severity, line.text);
    return out;
}

TEST_F(DebugTest, FormatsOrFallsBackToTheRawText) {
    // The std::function hides the different argument types of the log calls, so one table can hold
    // them all. Each one must write exactly one line.
    struct Case {
        const char* name;
        std::function<void()> write;
        LogSeverity severity;
        std::string line;
    };
    // In the alignment case {0,5} pads 7 to five places, {1:d2} makes 3 into 03, {2:D6} makes 42
    // into 000042 and {3:000} makes 5 into 005. A format that cannot be applied is written raw as
    // a whole: "{0} and {1}" with one argument keeps even its {0}. A null text becomes "null".
    const Case cases[] = {
        {"plain", [] { Debug::LogError(Debug::From{"SceneLoader"}, "Scene load has already been requested! Ignoring scene load request for {0}", "Lobby"); },
         LogSeverity::Error, "[SceneLoader] Scene load has already been requested! Ignoring scene load request for Lobby"},
        {"no arguments", [] { Debug::LogWarning(Debug::From{"A"}, "just text"); }, LogSeverity::Warning, "[A] just text"},
        {"alignment and formats", [] { Debug::LogWarning(Debug::From{"A"}, "[{0,5}|{1:d2}|{2:D6}|{3:000}]", 7, 3, 42, 5); },
         LogSeverity::Warning, "[A] [    7|03|000042|005]"},
        {"grouped and fixed", [] { Debug::LogError(Debug::From{"A"}, "{0:N2} {1:f2}", 1234.555, 0.5f); }, LogSeverity::Error,
         "[A] 1,234.56 0.50"},
        {"float round trip", [] { Debug::LogError(Debug::From{"A"}, "{0} {1} {2}", 0.1f, 1.5, true); }, LogSeverity::Error,
         "[A] 0.1 1.5 True"},
        {"escaped braces", [] { Debug::LogError(Debug::From{"A"}, "{{{0}}}", 1); }, LogSeverity::Error, "[A] {1}"},
        {"index beyond the arguments", [] { Debug::LogError(Debug::From{"A"}, "{0} and {1}", 1); }, LogSeverity::Error,
         "[A] {0} and {1}"},
        {"lone brace", [] { Debug::LogWarning(Debug::From{"A"}, "open { here {0}", 1); }, LogSeverity::Warning,
         "[A] open { here {0}"},
        {"missing format text", [] { Debug::LogWarning(Debug::From{"A"}, static_cast<const char*>(nullptr), 1); },
         LogSeverity::Warning, "[A] null"},
        {"enumeration and vector", [] { Debug::LogError(Debug::From{"A"}, "{0} {1}", Color::Red, Engine::Vector3(1, 2.5f, -3)); },
         LogSeverity::Error, "[A] 3 (1.00, 2.50, -3.00)"},
        {"unknown caller", [] { Debug::LogError("{0}", "x"); }, LogSeverity::Error, "[UnknownClass] x"},
        {"unsigned and negative", [] { Debug::LogWarning(Debug::From{"A"}, "{0} {1}", 12u, -4); }, LogSeverity::Warning, "[A] 12 -4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture keeps collecting across cases, so without this the line count below would
        // grow with each one.
        capture.Clear();
        c.write();
        // An ASSERT, because the next checks index the first line.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].severity, c.severity);
        EXPECT_EQ(capture.Lines()[0].text, c.line);
    }
}

TEST_F(DebugTest, InfoAndLogAreNeverWritten) {
    int hookCalls = 0;
    Debug::OnLog() = [&hookCalls](const std::string&, Debug::LogLevel) { ++hookCalls; };
    Debug::LogInfo(Debug::From{"A"}, "info {0}", 1);
    Debug::Log(Debug::From{"A"}, "log {0}", 2);
    // The overload that takes a bare value without a format text is dropped too.
    Debug::Log(Debug::From{"A"}, 3.5);
    DEBUG_LOG_INFO("info");
    DEBUG_LOG("log {0}", 1);
    DEBUG_LOG(42);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(DebugTest, ADroppedLineFormatsNothing) {
    int conversions = 0;
    const Costly costly{&conversions};
    Debug::LogInfo(Debug::From{"A"}, "info {0}", costly);
    Debug::Log(Debug::From{"A"}, "log {0}", costly);
    Debug::Log(Debug::From{"A"}, costly);
    DEBUG_LOG_INFO("info {0}", costly);
    // None of the four dropped calls may have converted the argument, neither the direct ones nor
    // the macro.
    EXPECT_EQ(conversions, 0);
    // The counterpart that proves the counter works: a line that is written converts its argument
    // exactly once.
    Debug::LogWarning(Debug::From{"A"}, "warning {0}", costly);
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "warning costly"), 1);
}

TEST_F(DebugTest, HookSeesTheExactLineAndLevel) {
    std::vector<std::pair<std::string, Debug::LogLevel>> seen;
    Debug::OnLog() = [&seen](const std::string& line, Debug::LogLevel level) { seen.emplace_back(line, level); };
    Debug::LogWarning(Debug::From{"Loader"}, "w {0}", 1);
    // Index 1 has no argument, so the raw text is used. The hook must receive the line after that
    // fallback, prefix included.
    Debug::LogError(Debug::From{"Loader"}, "e {1}", 1);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "[Loader] w 1");
    // Levels are compared as plain numbers, 4 for a warning and 5 for an error, so renumbering the
    // enumeration fails here.
    EXPECT_EQ(static_cast<int>(seen[0].second), 4);
    EXPECT_EQ(seen[1].first, "[Loader] e {1}");
    EXPECT_EQ(static_cast<int>(seen[1].second), 5);
    auto texts = Written(capture);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].second, seen[0].first);
    EXPECT_EQ(texts[1].second, seen[1].first);
}

TEST_F(DebugTest, HookBelongsToItsWorld) {
    int calls = 0;
    Debug::OnLog() = [&calls](const std::string&, Debug::LogLevel) { ++calls; };
    {
        Engine::World other;  // newest world becomes current
        ConsoleCapture otherCapture(other.console);
        // The hook was set while the fixture's world was current, so a line written in the newer
        // world must not reach it.
        Debug::LogError("in other");
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(otherCapture.Count(LogSeverity::Error, "in other"), 1);
    }
    // Made current by hand, so that the next line goes to the world holding the hook.
    world.MakeCurrent();
    Debug::LogError("back");
    EXPECT_EQ(calls, 1);
}

TEST_F(DebugTest, MacrosNameTheCallingClass) {
    using namespace ZUNT::VR::Morv;
    SceneLoaderProbe probe;
    probe.Write();
    SceneLoaderProbe::WriteStatic();
    probe.WriteConst();
    probe.WriteFromLambda();
    (void)(probe < probe);
    probe(1);
    SceneLoaderProbe::Inner().Write();
    GenericProbe<int>().Write({});
    FreeWrite();
    LocalClassWrite();

    const std::vector<std::string> expected = {
        "[SceneLoaderProbe] member",   "[SceneLoaderProbe] static",   "[SceneLoaderProbe] const",
        "[SceneLoaderProbe] lambda 1", "[SceneLoaderProbe] operator", "[SceneLoaderProbe] call",
        "[Inner] nested",              "[GenericProbe] template",     "[UnknownClass] free",
        "[LocalProbe] local",
    };
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines()) lines.push_back(line.text);
    // Compares whole vectors, so a missing, extra or reordered line fails as well as a wrong
    // prefix. The expected order is that of the calls above.
    EXPECT_EQ(lines, expected);
}

TEST(DebugCallerTest, SignaturesGiveTheSimpleClassName) {
    struct Case {
        const char* signature;
        const char* caller;
    };
    // The name wanted is the class just before the function name, with return type, parameters and
    // template arguments set aside: "Table<std::pair<int, int> >::Rows() const" gives Table,
    // although a comma and nested brackets lie in between. A trailing lambda part is skipped. Free
    // functions, the Zunt::Master signature, empty text and text that is no signature give
    // UnknownClass.
    const Case cases[] = {
        {"void ZUNT::VR::SceneLoader::LoadScene(std::string_view)", "SceneLoader"},
        {"static T& ZUNT::VR::SingletonComponent<T>::Instance() [with T = ZUNT::VR::UIManager]", "SingletonComponent"},
        {"ZUNT::VR::Morv::Fish::Fish(int)", "Fish"},
        {"ZUNT::VR::Morv::Fish::~Fish()", "Fish"},
        {"std::map<int, std::vector<int> > ZUNT::VR::Table<std::pair<int, int> >::Rows() const", "Table"},
        {"ZUNT::VR::Morv::Title::Run()::<lambda(int)>", "Title"},
        {"ZUNT::VR::Morv::{anonymous}::Helper()::<lambda()>", "UnknownClass"},
        {"int main()", "UnknownClass"},
        {"void {anonymous}::Tool(int)", "UnknownClass"},
        {"bool ZUNT::VR::Key::operator<(const ZUNT::VR::Key&) const", "Key"},
        {"bool ZUNT::VR::Key::operator<=(const ZUNT::VR::Key&) const", "Key"},
        {"ZUNT::VR::Key::operator bool() const", "Key"},
        {"std::function<void(int)> ZUNT::VR::Maker::Make(std::function<void()>)", "Maker"},
        {"void ZUNT::VR::Outer::Inner::Go()", "Inner"},
        {"Engine::Routine ZUNT::VR::SceneLoader::PostLoadRoutine(std::shared_ptr<Engine::AsyncOperation>)", "SceneLoader"},
        {"void Zunt::Master::detail::Parse()", "UnknownClass"},
        {"", "UnknownClass"},
        {"garbage", "UnknownClass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        EXPECT_EQ(Debug::CallerFromSignature(c.signature), c.caller);
    }
}

} // namespace
