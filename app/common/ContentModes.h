#pragma once
// The main scene's content modes as the shell and the poster see each other without including
// each other's headers. The shell's content switcher (ContentCtrl) tells the poster's scene
// controller (MainCtrl) when the menu or the puzzle takes over; the poster's hotspots ask the
// switcher whether the poster is on. Each side takes its slot in the world as it wakes
// (World::SetInstance) and the other finds it there (World::FindInstance).

namespace orv {

// The poster's scene controller, as the content switcher drives it.
class PosterScene {
public:
    virtual ~PosterScene() = default;
    virtual void EnterMenu() = 0;    // closes the information views, stops its routines, leaves jigsaw mode
    virtual void EnterPuzzle() = 0;  // jigsaw mode on
};

// The content switcher, as the poster's hotspots read it.
class ContentModeSwitch {
public:
    virtual ~ContentModeSwitch() = default;
    virtual bool PosterShown() const = 0;  // true only in poster mode
};

}  // namespace orv
