#pragma once

// Value types shared by every module. Space is x right, y up, z forward;
// a quaternion product a * b applies b first (glm's order).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
/// Linear RGBA, each channel 0..1; .r .g .b .a read the channels.
using Color = glm::vec4;

inline Quaternion IdentityRotation() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

} // namespace Engine
