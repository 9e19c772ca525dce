#pragma once

// Component-wise closeness checks for the engine's vectors.

#include <gtest/gtest.h>

#include <string_view>

#include "platform/engine/MathTypes.h"

namespace TestSupport {

constexpr float NEAR_TOLERANCE = 1e-4f;

/// Each component of actual within tolerance of expected's; what names the value in a failure.
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected,
                       float tolerance = NEAR_TOLERANCE, std::string_view what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, std::string_view what) {
    ExpectNear(actual, expected, NEAR_TOLERANCE, what);
}

inline void ExpectNear(const Engine::Vector2& actual, const Engine::Vector2& expected,
                       float tolerance = NEAR_TOLERANCE, std::string_view what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

} // namespace TestSupport
