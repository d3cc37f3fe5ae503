/*
 * Records pointer, trigger and binding calls as lines in one shared journal and passes two of them
 * on to an animator. Reflect publishes the names by which the scene sets the field and binds the
 * methods, so renaming one there means changing the scene JSON too.
 */
#include "tests/engine/integration/PlayroomProbe.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/event/Reflect.h"
#include "engine/physics/BoxCollider.h"

namespace orv::test {

void PlayroomProbe::Reflect(TypeBuilder<PlayroomProbe>& type) {
    type.Field("animator", &PlayroomProbe::animator)
        .Method("SetAction", &PlayroomProbe::SetAction)
        .Method("VolumeChanged", &PlayroomProbe::VolumeChanged)
        .Method("Note", &PlayroomProbe::Note);
}
void RegisterPlayroomProbeTypes(TypeRegistry& registry) {
    RegisterComponent<PlayroomProbe>(registry, "PlayroomProbe");
}

// Created on first use and returned by reference, so callers can clear it or swap it out.
std::vector<std::string>& PlayroomProbe::journal() {
    static std::vector<std::string> entries;
    return entries;
}

void PlayroomProbe::OnPointerDown() { journal().push_back("down " + sceneObject().name()); }

void PlayroomProbe::OnPointerUp() { journal().push_back("up " + sceneObject().name()); }

void PlayroomProbe::OnTriggerEnter(BoxCollider& other) {
    journal().push_back("enter " + sceneObject().name() + " " + other.sceneObject().name());
    // The entry above is written either way; without an animator nothing else happens.
    if (Animator* target = animator.get()) target->SetTrigger("Cheer");
}

void PlayroomProbe::SetAction(int action) {
    journal().push_back("action " + std::to_string(action));
    if (Animator* target = animator.get()) target->SetInteger("Action", action);
}

void PlayroomProbe::VolumeChanged(float volume) {
    char text[32];
    // Two decimals, so 0.25 becomes "volume 0.25".
    std::snprintf(text, sizeof text, "volume %.2f", volume);
    journal().push_back(text);
}

void PlayroomProbe::Note(std::string text) { journal().push_back("note " + text); }

}  // namespace orv::test
