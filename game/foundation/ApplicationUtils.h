#pragma once

#include <string>

namespace ZUNT::VR::Morv {

/// Facts about the installed application.
class ApplicationUtils {
public:
    /// The installed package's version name ("" without a running world).
    static std::string GetBundleVersion();
};

} // namespace ZUNT::VR::Morv
