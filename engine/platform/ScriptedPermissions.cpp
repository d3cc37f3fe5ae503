/*
 * Plays back queued answers for each permission. Request counts the call and either settles it
 * through Give or parks it in pending_ until DeliverAnswers, so a deferred request takes its
 * scripted answer at delivery.
 */
#include "engine/platform/ScriptedPermissions.h"

namespace orv {

int ScriptedPermissions::requests(const std::string& permission) const {
    const auto it = requests_.find(permission);
    return it == requests_.end() ? 0 : it->second;
}

bool ScriptedPermissions::IsGranted(std::string_view permission) {
    const auto it = granted_.find(permission);
    return it != granted_.end() && it->second;
}

void ScriptedPermissions::Request(const std::string& permission, Answer answer) {
    ++requests_[permission];
    if (defer_) pending_.push_back({permission, std::move(answer)});
    else Give(permission, answer);
}

void ScriptedPermissions::DeliverAnswers() {
    std::vector<Pending> pending;
    // Emptied before any callback runs: an answer may call Request again, and a newly deferred
    // request then waits for the next delivery instead of growing the vector being walked.
    pending.swap(pending_);
    for (const Pending& p : pending) Give(p.permission, p.answer);
}

void ScriptedPermissions::Give(const std::string& permission, const Answer& answer) {
    auto& queue = answers_[permission];
    bool grant = false;
    if (!queue.empty()) {
        grant = queue.front();
        queue.pop_front();
    }
    // Recorded before the callback, so an IsGranted inside it sees the new state.
    granted_[permission] = grant;
    if (answer) answer(grant);
}

}  // namespace orv
