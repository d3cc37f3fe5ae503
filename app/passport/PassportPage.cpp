/*
 * Turns one country's stored progress into visible marks. OnEnable reads the preferences anew each
 * time the page is enabled, so progress made while it was off appears on its next showing.
 */
#include "app/passport/PassportPage.h"

#include "app/common/CountryNumber.h"
#include "app/common/PassportStamps.h"
#include "app/common/Visibility.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {
namespace {

// Sets the state both ways, so a mark left visible by the scene is hidden when its task is not
// done.
void ShowWhen(const Ref<SceneObject>& object, bool shown) {
    if (shown) Show(object);
    else Hide(object);
}

}  // namespace

void PassportPage::Reflect(TypeBuilder<PassportPage>& type) {
    type.Field("Country", &PassportPage::Country)
        .Field("PopupMark", &PassportPage::PopupMark)
        .Field("QuizMark", &PassportPage::QuizMark)
        .Field("PuzzleMark", &PassportPage::PuzzleMark)
        .Field("Stamp", &PassportPage::Stamp);
}

void PassportPage::OnEnable() {
    // With a number that fails the check, the marks and the stamp keep whatever state they had.
    if (!IsCountryNumber(Country, "PassportPage")) return;
    const PreferenceStore& store = world().preferences();
    ShowWhen(PopupMark, PassportTaskDone(store, Country, PassportTask::Popup));
    ShowWhen(QuizMark, PassportTaskDone(store, Country, PassportTask::Quiz));
    ShowWhen(PuzzleMark, PassportTaskDone(store, Country, PassportTask::Puzzle));
    ShowWhen(Stamp, HasPassportStamp(store, Country));
}

}  // namespace orv
