#include "app/coloring/FigureModel.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "app/coloring/FigureDance.h"
#include "app/coloring/FigureMeshFile.h"
#include "engine/anim/Animator.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"

namespace orv {

void FigureModel::Reflect(TypeBuilder<FigureModel>& type) {
    type.Field("model", &FigureModel::model);
    type.Field("animator", &FigureModel::animator);
}

void FigureModel::Awake() {
    if (built()) return;
    if (const Transform* shadow = transform().Find("Shadow")) shadowRest_ = shadow->localPosition();
    SpriteRenderer* sprite = sceneObject().GetComponent<SpriteRenderer>();
    if (!sprite) {
        Log::Warning("coloring: figure '", sceneObject().name(), "' has no SpriteRenderer to size its model by");
        return;
    }
    height_ = sprite->size.y;
    const std::optional<std::string> bytes = world().resources().ReadText(model);
    if (!bytes) {
        Log::Warning("coloring: figure model '", model, "' cannot be read; showing the flat figure");
        return;
    }
    auto parsed = ParseFigureMesh(*bytes);
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        Log::Warning("coloring: figure model '", model, "' is damaged (", *error, "); showing the flat figure");
        return;
    }
    std::vector<FigurePart>& parts = std::get<std::vector<FigurePart>>(parsed);

    // Figure units are the picture's height; the sprite's height is the figure's in metres.
    const float metres = sprite->size.y;
    // The model stands on the picture's feet (its bottom edge) and turns about them.
    SceneObject& root = world().CreateObject("Model", &transform());
    root.transform().SetLocalPosition({0.0f, -0.5f * metres, 0.0f});
    const Vec2 feet{0.0f, -0.5f};
    std::vector<Transform*> pivots;
    for (FigurePart& part : parts) {
        Transform* parent = part.parent < 0 ? &root.transform() : pivots[static_cast<std::size_t>(part.parent)];
        const Vec2 parentPivot = part.parent < 0 ? feet : parts[static_cast<std::size_t>(part.parent)].pivot;
        SceneObject& pivot = world().CreateObject(part.name, parent);
        pivot.transform().SetLocalPosition(Vec3(part.pivot - parentPivot, 0.0f) * metres);
        pivots.push_back(&pivot.transform());
        for (MeshVertex& vertex : part.mesh.vertices)
            vertex.position = (vertex.position - Vec3(part.pivot, 0.0f)) * metres;
        SceneObject& surface = world().CreateObject("Surface", &pivot.transform());
        MeshRenderer& renderer = surface.AddComponent<MeshRenderer>();
        renderer.liveMesh = std::make_shared<const Mesh>(std::move(part.mesh));
        renderer.texture = sprite->sprite;
        renderer.lit = true;
    }
    built_ = true;
    if (sprite->liveImage) SetColours(sprite->liveImage);
    sprite->SetEnabled(false);

    BoxCollider& collider = root.AddComponent<BoxCollider>();
    collider.center = {0.0f, 0.5f * metres, 0.0f};
    collider.size = {sprite->size.x, sprite->size.y, sprite->size.x * 0.5f};
    Animator& dancer = root.AddComponent<Animator>();
    dancer.SetController(LoadAnimatorController(world().resources(), animator));
    root.AddComponent<FigureDance>();
}

void FigureModel::SetLight(const Color& paper) {
    // The parts' colours are drawn as encoded values: the light is encoded the same way
    // (a power of 1 / 2.2 is close enough to the camera's curve for a tint).
    const auto encode = [](float linear) { return std::pow(std::clamp(linear, 0.0f, 1.0f), 1.0f / 2.2f); };
    const Color tint{encode(paper.r), encode(paper.g), encode(paper.b), 1.0f};
    for (MeshRenderer* part : sceneObject().GetComponentsInChildren<MeshRenderer>(true))
        if (part->liveMesh) part->color = tint;
}

void FigureModel::SetLightDirection(const Vec3& towards) {
    // The target's frame to the page object's: x stays, y down the print is -Z, into it is -Y.
    const Vec3 onPage = glm::normalize(Vec3{towards.x, -towards.z, -towards.y});
    const Transform* page = transform().parent();
    const Vec3 inWorld = page ? glm::normalize(page->TransformDirection(onPage)) : onPage;
    for (MeshRenderer* part : sceneObject().GetComponentsInChildren<MeshRenderer>(true))
        if (part->liveMesh) part->light = inWorld;

    Transform* shadow = transform().Find("Shadow");
    if (!shadow || !shadowRest_) return;
    // A light tilted by a from overhead throws a figure's shadow tan(a) of its height away;
    // the blob lies under the figure's lower part, so it moves a quarter of that.
    const Vec3 across{onPage.x, 0.0f, onPage.z};
    Vec3 away = -across / std::max(onPage.y, 0.2f) * (0.25f * height_);
    if (const float reach = kMaxShadowShift * height_; glm::length(away) > reach) away *= reach / glm::length(away);
    shadow->SetLocalPosition(*shadowRest_ + glm::inverse(transform().localRotation()) * away);
}

void FigureModel::SetColours(const std::shared_ptr<const Image>& colours) {
    for (MeshRenderer* part : sceneObject().GetComponentsInChildren<MeshRenderer>(true))
        if (part->liveMesh) part->liveImage = colours;
}

}  // namespace orv
