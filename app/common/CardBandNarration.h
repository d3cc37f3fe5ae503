#pragma once
// The poster's information popups as the card carousel sees them, without including the
// poster's headers: the carousel asks whether the main scene is in puzzle mode and has the front
// card's narration played. The scene controller's popups take this slot as they wake
// (World::SetInstance).

namespace orv {

class CardBandNarration {
public:
    virtual ~CardBandNarration() = default;
    virtual bool InPuzzleMode() const = 0;
    virtual void SetInfoCloth_3D_Card() = 0;     // button sound, then the current country's clothes narration
    virtual void SetInfoBuilding_3D_Card() = 0;  // button sound, then its landmark narration
};

}  // namespace orv
