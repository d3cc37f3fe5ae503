#include "app/settings/PlayReminder.h"

#include <cmath>

#include "app/common/ParentSettings.h"
#include "app/common/Visibility.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void PlayReminder::Reflect(TypeBuilder<PlayReminder>& type) {
    type.Field("Note", &PlayReminder::Note).Method("Dismiss", &PlayReminder::Dismiss);
}

// The next multiple of the period after now, so a scene change neither repeats nor skips one.
void PlayReminder::Start() {
    period_ = static_cast<float>(LoadParentSettings(world().preferences()).reminderMinutes) * 60.0f;
    if (period_ > 0) due_ = (std::floor(world().time().time / period_) + 1.0) * period_;
}

void PlayReminder::Update() {
    if (period_ <= 0 || world().time().time < due_) return;
    due_ += period_;
    if (Note && Note->activeSelf()) return;
    Log::Info("PlayReminder: time for a rest");
    Show(Note);
}

void PlayReminder::Dismiss() { Hide(Note); }

}  // namespace orv
