#pragma once
// The child's passport: for each country, which of its three tasks are done (its popup opened,
// its quiz question answered, its puzzle finished); all three earn the country's stamp. Kept in
// the preference "Passport" as 21 digits, one per country number, each the sum of the done tasks'
// bits, so one atomic write records a task. A damaged value is logged and read as an empty passport.

#include <string_view>

namespace orv {

class PreferenceStore;

inline constexpr std::string_view kPassportKey = "Passport";

enum class PassportTask { Popup = 1, Quiz = 2, Puzzle = 4 };

// Records a task of country `country` (1..21; another number is logged and changes nothing).
// Returns true when this task completed the country's stamp.
bool MarkPassportTask(PreferenceStore& store, int country, PassportTask task);
bool PassportTaskDone(const PreferenceStore& store, int country, PassportTask task);
bool HasPassportStamp(const PreferenceStore& store, int country);
int PassportStampCount(const PreferenceStore& store);
void ResetPassport(PreferenceStore& store);

}  // namespace orv
