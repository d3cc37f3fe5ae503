/*
 * Enters the quiz's component classes in the type registry, each under a string spelled exactly
 * like its class, underscores included. A new quiz component needs its own line in this function,
 * which makes no other kind of registration.
 */
#include "app/quiz/QuizTypes.h"

#include "app/quiz/ExplainBandCtrl.h"
#include "app/quiz/FlagObjectMove.h"
#include "app/quiz/QuizBoxCollider.h"
#include "app/quiz/QuizCtrl.h"
#include "app/quiz/Quiz_Fixed_UI_Flag.h"
#include "app/quiz/WrongTileShake.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterQuizTypes(TypeRegistry& registry) {
    RegisterComponent<QuizCtrl>(registry, "QuizCtrl");
    RegisterComponent<Quiz_Fixed_UI_Flag>(registry, "Quiz_Fixed_UI_Flag");
    RegisterComponent<FlagObjectMove>(registry, "FlagObjectMove");
    RegisterComponent<QuizBoxCollider>(registry, "QuizBoxCollider");
    RegisterComponent<ExplainBandCtrl>(registry, "ExplainBandCtrl");
    RegisterComponent<WrongTileShake>(registry, "WrongTileShake");
}

}  // namespace orv
