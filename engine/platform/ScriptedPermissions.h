#pragma once
// Permissions that follow a script, for tests: each permission has a granted state and the
// answers the "user" will give to its next requests (when they run out, requests are denied).
// Answers come before Request returns, or, with deferred answers, when DeliverAnswers runs, as
// a system dialog answers later.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Permissions.h"

namespace orv {

class ScriptedPermissions : public Permissions {
public:
    void SetGranted(const std::string& permission, bool granted) { granted_[permission] = granted; }
    // Queues the answer to the next request of `permission`.
    void AnswerNext(const std::string& permission, bool grant) { answers_[permission].push_back(grant); }
    void DeferAnswers(bool defer) { defer_ = defer; }
    void SetSettings(PermissionSettings settings) { settings_ = settings; }
    void DeliverAnswers();

    int requests(const std::string& permission) const;

    bool IsGranted(std::string_view permission) override;
    void Request(const std::string& permission, Answer answer) override;
    PermissionSettings settings() const override { return settings_; }

private:
    struct Pending {
        std::string permission;
        Answer answer;
    };
    void Give(const std::string& permission, const Answer& answer);

    std::map<std::string, bool, std::less<>> granted_;
    std::map<std::string, std::deque<bool>> answers_;
    std::map<std::string, int> requests_;
    std::vector<Pending> pending_;
    bool defer_ = false;
    PermissionSettings settings_ = PermissionSettings::Device;
};

}  // namespace orv
