#pragma once
// The test component of the playroom scene (registered as "PlayroomProbe"). It writes what its
// object hears into one shared journal, in order: "down Tile5", "up Tile5", "enter Zone Piece",
// and the calls UI bindings make: "action 1", "volume 0.25", "note speak". When its `animator`
// field names an object, it also drives that animator: SetAction sets the int parameter "Action"
// and a trigger entry sets the trigger "Cheer".

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv::test {

class PlayroomProbe : public Component {
public:
    static void Reflect(TypeBuilder<PlayroomProbe>& type);
    // Shared by every probe of every world; the test clears it when it builds a playroom.
    static std::vector<std::string>& journal();

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnTriggerEnter(BoxCollider& other) override;

    void SetAction(int action);
    void VolumeChanged(float volume);
    void Note(std::string text);

    Ref<Animator> animator;
};

}  // namespace orv::test
