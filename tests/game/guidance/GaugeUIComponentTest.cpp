/*
 * Checks that a gauge shows its value as the x scale of its own transform, value divided by
 * maxValue, and that a maximum of zero leaves the scale as it was and logs an error.
 */
#include "game/guidance/windows/GaugeUIComponent.h"

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR::Morv;

namespace {

TEST(GaugeUIComponent, TheBarsWidthIsTheShareOfItsMaximum) {
    Engine::World world;
    Engine::ConsoleCapture console{world.console};
    auto* gauge = world.CreateObject("Gauge")->AddComponent<GaugeUIComponent>();
    gauge->maxValue = 200.0f;
    struct Case {
        float value;
        float width;
    };
    // With a maximum of 200, 50 gives 0.25 and 300 gives 1.5: the share is not clamped, so a value
    // above the maximum stretches the bar past full.
    for (const Case& c : {Case{50.0f, 0.25f}, Case{200.0f, 1.0f}, Case{0.0f, 0.0f}, Case{300.0f, 1.5f}}) {
        gauge->SetValue(c.value);
        EXPECT_FLOAT_EQ(gauge->value, c.value);
        const Engine::Vector3 scale = gauge->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.width) << c.value;
        EXPECT_FLOAT_EQ(scale.y, 1.0f);
        // Only x carries the value; y is 1 and z is 0 in each case.
        EXPECT_FLOAT_EQ(scale.z, 0.0f);
    }
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error), 0);
}

TEST(GaugeUIComponent, AGaugeWithoutAMaximumKeepsItsBarAndSaysSo) {
    Engine::World world;
    Engine::ConsoleCapture console{world.console};
    auto* gauge = world.CreateObject("Gauge")->AddComponent<GaugeUIComponent>();
    gauge->maxValue = 10.0f;
    // Sets a known width of 5 / 10 = 0.5 first. The later call with a zero maximum still stores
    // the value 7 but must leave this width in place.
    gauge->SetValue(5.0f);
    gauge->maxValue = 0.0f;
    gauge->SetValue(7.0f);
    EXPECT_FLOAT_EQ(gauge->value, 7.0f);
    EXPECT_FLOAT_EQ(gauge->GetTransform().LocalScale().x, 0.5f) << "no infinite or undefined scale";
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error, "Gauge"), 1);
}

} // namespace
