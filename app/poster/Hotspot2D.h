#pragma once
// What a 2D hotspot (Collider2D) and a group hotspot (Collider2D_Russia) share: played, it pops
// up its 3D landmark or animates and grows, and speaks its country's name; stopped, it returns to
// rest. The two kinds differ in their constants (Kind) and in what they play along with
// themselves: a 2D hotspot its AniBand animators, a group its member hotspots.

#include "app/common/ContentLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

class LegacyAnimation;

class Hotspot2D : public Component, public CountryHotspot {
public:
    struct Kind {
        float growSpeed;       // "SizeBig" grows the scale from 1 at this many units per second
        float growTarget;      // until it is at least this
        float popUpSeconds;    // the 3D pop-up's wait between "On3DBuilding" and "RotateBuilding"
        float restScale;       // the uniform local scale after Stop
        bool restsAsItWakes;   // takes restScale as it wakes
        bool speaksInQuiz;     // speaks its name while the flag quiz runs too
        bool touchBoxDetectable;  // Stop puts its touch box back on the focus detector's layer
    };

    int CountryNumber() const override { return PuzzleNum; }

    void Awake() override;
    void OnDestroy() override;

    void Play();
    void Stop();

    bool CanBig = true;
    int PuzzleNum = 0;  // country number; 0 names no country
    bool Import3D = false;
    Ref<LegacyAnimation> Anim3D;

protected:
    explicit Hotspot2D(const Kind& kind) : kind_(kind) {}

    // Hotspots that play before this one and stop after it.
    virtual void PlayMembers() {}
    virtual void StopMembers() {}
    // Sets "Action" on further animated objects: before this hotspot's own animators when it
    // plays in 2D, after them when it stops.
    virtual void SetBandAction(int /*action*/) {}

private:
    const Kind kind_;
    RoutineHandle cor3D;
};

}  // namespace orv
