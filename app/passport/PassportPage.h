#pragma once
// One country's page of the passport: as the page shows, it marks which of the country's three
// tasks are done (its popup opened, its quiz question answered, its puzzle finished) and shows
// its stamp once all three are, from the "Passport" preference.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class PassportPage : public Component {
public:
    static void Reflect(TypeBuilder<PassportPage>& type);

    void OnEnable() override;

    int Country = 0;  // 1..21
    Ref<SceneObject> PopupMark;
    Ref<SceneObject> QuizMark;
    Ref<SceneObject> PuzzleMark;
    Ref<SceneObject> Stamp;
};

}  // namespace orv
