/*
 * Builds a dropdown's pop-up from ordinary UI objects and handles the clicks on it.
 * BuildDropdownList stretches an invisible blocker over the root canvas, places a panel in it
 * under the dropdown, and stacks the options in the panel. Items and blocker refer back to the
 * dropdown, which they call to set the value or close the list.
 */
#include "engine/ui/DropdownList.h"

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace orv {
namespace {

constexpr Color kListColor{1, 1, 1, 1};
constexpr Color kSelectedColor{0.85f, 0.85f, 0.85f, 1};
constexpr Color kLabelColor{0, 0, 0, 1};
constexpr float kLabelMargin = 10;  // canvas units on each side of an option's label

// The search starts at the object itself and passes over nested canvases, since only a root canvas
// ends it.
Canvas* RootCanvasAbove(Transform& from) {
    for (Transform* at = &from; at; at = at->parent())
        if (Canvas* canvas = at->sceneObject().GetComponent<Canvas>(); canvas && canvas->isRoot()) return canvas;
    return nullptr;
}

RectTransform& AddRect(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 at) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.sizeDelta = sizeDelta;
    rect.SetAnchoredPosition(at);
    return rect;
}

void AddItem(World& world, Transform& list, Dropdown& owner, const std::string& option, int index, bool selected,
             float height, float fontSize) {
    SceneObject& item = world.CreateObject("Item " + std::to_string(index) + ": " + option, &list);
    // Anchored along the panel's top edge, so the item is as wide as the panel. With a height of
    // 40, item 2 has its top 80 units below the panel's top.
    AddRect(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, height}, {0, -height * static_cast<float>(index)});
    item.AddComponent<UiImage>().color = selected ? kSelectedColor : kListColor;
    auto& part = item.AddComponent<DropdownItem>();
    part.owner = &owner;
    part.index = index;

    SceneObject& label = world.CreateObject("Label", &item.transform());
    // Stretched over the item, less a margin on both sides: in an item 200 wide the label is 180.
    AddRect(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * kLabelMargin, 0}, {0, 0});
    auto& text = label.AddComponent<Text>();
    text.text = option;
    text.fontSize = fontSize;
    text.color = kLabelColor;
    text.verticalAlignment = VerticalAlign::Middle;
    text.wrap = false;
    text.raycastTarget = false;
}

}  // namespace

void DropdownItem::OnUiClick() {
    Dropdown* dropdown = owner.get();
    if (!dropdown || !IsInteractable()) return;
    // The value is set while the list still stands, because Hide destroys the blocker this item
    // lives under. Picking the option already selected changes nothing but still closes the list.
    dropdown->SetValue(index);
    dropdown->Hide();
}

void DropdownBlocker::OnUiClick() {
    if (Dropdown* dropdown = owner.get()) dropdown->Hide();
}

void DropdownBlocker::Update() {
    // Dropdown::OnDisable leaves the list alone when its own object is being destroyed, so this
    // check in each update is what removes it then.
    if (!owner) world().Destroy(sceneObject());
}

SceneObject* BuildDropdownList(Dropdown& dropdown, const std::vector<std::string>& options, int selected) {
    Canvas* canvas = RootCanvasAbove(dropdown.transform());
    if (!canvas) {
        Log::Error("Dropdown on '", dropdown.sceneObject().name(), "' is not under a canvas; its list cannot show");
        return nullptr;
    }
    World& world = dropdown.world();
    Transform& root = canvas->transform();

    SceneObject& blocker = world.CreateObject("Dropdown Blocker", &root);
    AddRect(blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Alpha 0 keeps the image unseen, yet it is still a graphic with raycastTarget set, so it
    // catches presses.
    blocker.AddComponent<UiImage>().color = {0, 0, 0, 0};
    blocker.AddComponent<DropdownBlocker>().owner = &dropdown;

    // The list hangs from the dropdown's bottom edge, as wide as the dropdown. The blocker
    // covers the canvas with the same centre, so canvas units place the list inside it.
    const RectLayout canvasLayout = canvas->RootLayout(world.screen());
    const Rect shown = LayoutOf(dropdown.transform()).screenRect();
    // Pixels become canvas units measured from the canvas centre. With scale 2 and the centre at
    // (640, 360), a corner at (840, 260) gives (100, -50), and a dropdown 400 pixels wide gives a
    // list 200 units wide.
    const Vec2 bottomLeft = canvasLayout.ToLocal(shown.min);
    const float width = (shown.max.x - shown.min.x) / canvasLayout.scale.x;
    const float height = dropdown.itemHeight * static_cast<float>(options.size());
    SceneObject& list = world.CreateObject("Dropdown List", &blocker.transform());
    // The pivot is the panel's top-left corner, so its height extends downwards from the
    // dropdown's bottom edge.
    AddRect(list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {width, height}, bottomLeft);
    list.AddComponent<UiImage>().color = kListColor;

    const Text* caption = dropdown.captionText.get();
    const float fontSize = caption ? caption->fontSize : 24.0f;
    for (std::size_t i = 0; i < options.size(); ++i)
        AddItem(world, list.transform(), dropdown, options[i], static_cast<int>(i), static_cast<int>(i) == selected,
                dropdown.itemHeight, fontSize);
    return &blocker;
}

}  // namespace orv
