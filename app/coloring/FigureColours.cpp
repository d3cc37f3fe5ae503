/*
 * Looks through each new tracked frame for this page's observation and hands its colours to the
 * sprite and the 3D model, whichever of them the object has.
 */
#include "app/coloring/FigureColours.h"

#include "app/coloring/FigureModel.h"
#include "engine/ar/ArSession.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace orv {

void FigureColours::Reflect(TypeBuilder<FigureColours>& type) { type.Field("targetName", &FigureColours::targetName); }

void FigureColours::Update() {
    const ArSession* session = world().findSystem<ArSession>();
    const std::shared_ptr<const TrackedFrame>* latest = session ? &session->latest() : nullptr;
    // The app may update more often than the tracker delivers, so a frame already handled is
    // skipped by its index.
    if (!latest || !*latest || (*latest)->frame.index == seenFrame_) return;
    seenFrame_ = (*latest)->frame.index;
    for (const TargetObservation& observation : (*latest)->result.targets) {
        // An observation without colours is passed over, which leaves the last ones in place;
        // light values are applied only together with colours.
        if (observation.name != targetName || !observation.colours) continue;
        if (SpriteRenderer* sprite = sceneObject().GetComponent<SpriteRenderer>()) sprite->liveImage = observation.colours;
        if (FigureModel* model = sceneObject().GetComponent<FigureModel>()) {
            model->SetColours(observation.colours);
            if (observation.paperLight) model->SetLight(*observation.paperLight);
            if (observation.lightDirection) model->SetLightDirection(*observation.lightDirection);
        }
        return;
    }
}

}  // namespace orv
