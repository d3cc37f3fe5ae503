/*
 * Keeps each country's progress as a digit of one preference string and answers questions about
 * it. Reading goes through Marks, which returns 21 digits of 0 to 7 whatever was stored, so a
 * checked country number can index the result directly. Nothing is cached between calls.
 */
#include "app/common/PassportStamps.h"

#include <algorithm>
#include <string>

#include "app/common/CountryNumber.h"
#include "engine/diag/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace orv {
namespace {

// The three task bits together, 1 + 2 + 4.
constexpr int kAllTasks = 7;

// The stored digits, or 21 zeros when absent or damaged.
std::string Marks(const PreferenceStore& store) {
    const std::string empty(kCountryCount, '0');
    // An absent key yields the zeros, which pass the check below, so a new passport logs no error.
    const std::string value = store.GetString(kPassportKey, empty);
    const bool valid = value.size() == static_cast<std::size_t>(kCountryCount) &&
                       std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '7'; });
    if (!valid) {
        Log::Error("Passport: the stored value '", value.substr(0, 40), "' is damaged; the passport reads as empty");
        return empty;
    }
    return value;
}

// The country must already have passed IsCountryNumber, since the index is not checked here.
int MarksOf(const PreferenceStore& store, int country) {
    return Marks(store)[static_cast<std::size_t>(country - 1)] - '0';
}

}  // namespace

bool MarkPassportTask(PreferenceStore& store, int country, PassportTask task) {
    if (!IsCountryNumber(country, "Passport")) return false;
    std::string marks = Marks(store);
    char& digit = marks[static_cast<std::size_t>(country - 1)];
    const int before = digit - '0';
    // OR keeps a repeated task from counting twice: digit 5 (popup and puzzle) stays 5 on another
    // popup and becomes 7 with the quiz.
    const int after = before | static_cast<int>(task);
    // Leaving here on a repeat means a completed stamp is not announced again.
    if (after == before) return false;
    digit = static_cast<char>('0' + after);
    store.SetString(kPassportKey, marks);
    if (after != kAllTasks) return false;
    Log::Info("Passport: stamp for country ", country);
    return true;
}

bool PassportTaskDone(const PreferenceStore& store, int country, PassportTask task) {
    if (!IsCountryNumber(country, "Passport")) return false;
    return (MarksOf(store, country) & static_cast<int>(task)) != 0;
}

bool HasPassportStamp(const PreferenceStore& store, int country) {
    if (!IsCountryNumber(country, "Passport")) return false;
    return MarksOf(store, country) == kAllTasks;
}

int PassportStampCount(const PreferenceStore& store) {
    const std::string marks = Marks(store);
    return static_cast<int>(std::count(marks.begin(), marks.end(), '0' + kAllTasks));
}

void ResetPassport(PreferenceStore& store) { store.DeleteKey(kPassportKey); }

}  // namespace orv
