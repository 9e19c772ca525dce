#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform {

struct PermissionStatus {
    std::string permission;
    bool granted = false;
};

/// The platform's runtime permission requester. The VR service creates it some
/// frames after start; until then VrService::GetPermissionRequester gives null.
/// A request shows the system dialog; the user's answer (one status per
/// permission, in request order) arrives on the poll of a later frame.
class PermissionRequester {
public:
    using Callback = std::function<void(const std::vector<PermissionStatus>& statuses)>;

    bool IsPermissionGranted(std::string_view permission) const;
    void RequestPermissions(std::vector<std::string> permissions, Callback callback);
    void RequestPermission(std::string permission, Callback callback) {
        RequestPermissions({std::move(permission)}, std::move(callback));
    }

    // --- the user's side (tests, headless runs) ------------------------------
    /// Grants or revokes without a dialog, as the settings screen would.
    void SetGranted(std::string_view permission, bool granted);
    /// What the user answers to a dialog for this permission (else defaultAnswer).
    void SetAnswer(std::string_view permission, bool grant) { answers[std::string(permission)] = grant; }
    bool defaultAnswer = true;
    /// Frames between a request and its answer.
    int answerDelayFrames = 1;
    /// Every permission list asked for, in order.
    const std::vector<std::vector<std::string>>& Requests() const { return requests; }
    bool IsDialogShowing() const { return !pending.empty(); }

private:
    friend class VrService;
    struct Pending {
        std::vector<std::string> permissions;
        Callback callback;
        int framesLeft;
    };
    /// Answers the dialogs that are due; run by the VR service on each poll.
    void Update(const std::function<void(const std::string&)>& reportError);

    std::set<std::string, std::less<>> granted;
    std::unordered_map<std::string, bool> answers;
    std::vector<Pending> pending;
    std::vector<std::vector<std::string>> requests;
};

} // namespace Platform
