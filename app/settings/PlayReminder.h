#pragma once
// The gentle reminder after the play time a parent chose (the "ReminderMinutes" preference; none
// when it is 0): when the app has been open that long, and again after each further period, it
// shows `Note` (a picture plate; a tap anywhere on it closes it, so no reading is needed).
// Play time is the World's time, which runs from launch across scene changes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class PlayReminder : public Component {
public:
    static void Reflect(TypeBuilder<PlayReminder>& type);

    void Start() override;
    void Update() override;
    void Dismiss();  // bound to the note's full-screen button

    Ref<SceneObject> Note;

private:
    float period_ = 0.0f;  // seconds; 0: no reminder
    double due_ = 0.0;     // world time of the next reminder
};

}  // namespace orv
