#pragma once
// The card pole: three cards about the current country, one at the front place and two at
// the side places. A turn glides the cards one place on in about a second, brings the arriving
// card to the top with its animation, and then plays the front card's narration: clothes for
// the third card, the landmark for the others. One carousel is active at a time: the turn
// buttons find the latest one through the world's slot.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace orv {

template <typename T>
class TypeBuilder;
class BoxCollider;
class SceneObject;
class World;

class PollCtrl : public Component {
public:
    static void Reflect(TypeBuilder<PollCtrl>& type);
    static PollCtrl* GetInstance(const World& world);

    void Awake() override;

    void MoveRight();
    void MoveLeft();
    Routine MoveRight_Detail();
    Routine MoveLeft_Detail();
    void AudioCheck();
    void ReINI();

    Ref<SceneObject> Poll;
    std::vector<Ref<SceneObject>> CardBends;  // starting order; [2] is the clothes card
    std::vector<Ref<BoxCollider>> TurnBox;
    Ref<SceneObject> Shadow;  // kept just under the front card in drawing order

    // The card standing at (or on its way to) each place; [0] is the front.
    const std::vector<Ref<SceneObject>>& NowCardBends() const { return NowCardBends_; }

private:
    // One turn: `arriving` is the index in NowCardBends of the card that comes to the front,
    // `destination[i]` the place NowCardBends[i] glides to.
    Routine Turn(int arriving, std::vector<int> destination, const char* endLine);
    void SetTurnBoxes(bool enabled);

    std::vector<Ref<SceneObject>> CardPos;  // the place markers "Pos<i>"; [0] is the front
    std::vector<Ref<SceneObject>> NowCardBends_;
};

}  // namespace orv
