// The flag quiz's component types, registered in one place.

#include "app/quiz/ExplainBandCtrl.h"
#include "app/quiz/FlagObjectMove.h"
#include "app/quiz/QuizBoxCollider.h"
#include "app/quiz/QuizCtrl.h"
#include "app/quiz/Quiz_Fixed_UI_Flag.h"
#include "engine/event/Reflect.h"

namespace orv {

ORV_REGISTER_COMPONENT(QuizCtrl);
ORV_REGISTER_COMPONENT(Quiz_Fixed_UI_Flag);
ORV_REGISTER_COMPONENT(FlagObjectMove);
ORV_REGISTER_COMPONENT(QuizBoxCollider);
ORV_REGISTER_COMPONENT(ExplainBandCtrl);

}  // namespace orv
