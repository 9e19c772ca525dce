#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace Platform {

/// Names one sound bank in scene data; the scene's bank manager loads what these name.
class SoundBankComponent : public Engine::Component {
public:
    SoundBankComponent() = default;
    explicit SoundBankComponent(std::string name) : bankName(std::move(name)) {}
    std::string bankName;
};

} // namespace Platform
