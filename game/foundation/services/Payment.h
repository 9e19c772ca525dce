#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

// The static face of the maker's game-services plug-in. Every call goes to the
// plug-in of the current world; all answers except isAuthorized and sign arrive
// later, on the main thread, as callbacks.
namespace ZuntGameLib {

/// The plug-in's answer to a user-id query.
class Xuid {
public:
    Xuid(std::string xuid, std::string xAppId) : xuid(std::move(xuid)), xAppId(std::move(xAppId)) {}

    /// The user id as decimal text.
    const std::string& getXuid() const { return xuid; }
    /// The id of the user within this application (the analytics user id).
    const std::string& getXAppId() const { return xAppId; }

private:
    std::string xuid;
    std::string xAppId;
};

class Payment {
public:
    using SuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(int code, const std::string& message)>;
    using XuidCallback = std::function<void(const Xuid&)>;

    static void initialize(const std::string& applicationId, const std::string& applicationSecret,
                           const std::map<std::string, std::string>& config);
    static bool isAuthorized();
    static void authorize(const std::string& payload, SuccessCallback onSuccess, FailureCallback onFailure);
    static void queryXUserIdWithRetry(XuidCallback onSuccess, FailureCallback onFailure, int retryCount);
    /// The signature of the text (synchronous).
    static std::string sign(const std::string& data);
};

} // namespace ZuntGameLib
