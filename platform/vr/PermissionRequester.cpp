/*
 * Plays the system's permission dialog: a request waits for a number of polls, is then answered
 * from the preset answers, and its callback gets the statuses. Grants persist in one set that
 * requests and SetGranted both change.
 */
#include "platform/vr/PermissionRequester.h"

#include <exception>

namespace Platform {

bool PermissionRequester::IsPermissionGranted(std::string_view permission) const {
    return granted.find(permission) != granted.end();
}

void PermissionRequester::RequestPermissions(std::vector<std::string> permissions, Callback callback) {
    requests.push_back(permissions);
    pending.push_back({std::move(permissions), std::move(callback), answerDelayFrames});
}

void PermissionRequester::SetGranted(std::string_view permission, bool value) {
    if (value)
        granted.emplace(permission);
    else if (auto it = granted.find(permission); it != granted.end())
        granted.erase(it);
}

void PermissionRequester::Update(const std::function<void(const std::string&)>& reportError) {
    if (pending.empty()) return;
    std::vector<Pending> due;
    // Due requests leave the list before their callbacks run, so a callback may request again
    // without disturbing this pass. A delay of 1 is answered by the first Update after the
    // request, and so is 0.
    std::erase_if(pending, [&due](Pending& p) {
        if (--p.framesLeft > 0) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        std::vector<PermissionStatus> statuses;
        for (const std::string& permission : p.permissions) {
            const auto answer = answers.find(permission);
            // A permission already held stays granted even when the preset answer is a refusal.
            const bool grant =
                IsPermissionGranted(permission) || (answer != answers.end() ? answer->second : defaultAnswer);
            if (grant) granted.insert(permission);
            statuses.push_back({permission, grant});
        }
        if (!p.callback) continue;
        try {
            p.callback(statuses);
        } catch (const std::exception& e) {
            reportError(std::string("Permission callback failed: ") + e.what());
        } catch (...) {
            reportError("Permission callback failed");
        }
    }
}

} // namespace Platform
