#pragma once
// What the poster content and the flag quiz and the jigsaw puzzle, which live in their own
// subsystems, ask of each other.

namespace orv {

class SceneObject;

// The flag quiz as the poster's touch boxes and scene controller see it. The quiz's controller
// takes this slot of its world as it wakes (World::SetInstance<QuizAnswers>); with none there,
// the poster behaves as if the quiz were not running.
class QuizAnswers {
public:
    virtual ~QuizAnswers() = default;
    virtual int AskedCountry() const = 0;  // the country number the quiz asks for now
    virtual void RightCountry() = 0;
    virtual void WrongCountry(int country) = 0;  // a press on another country than the asked one
    virtual void QuizOff() = 0;
};

// The poster's scene controller as the flag quiz drives it; the controller takes this slot of
// its world as it wakes.
class QuizPoster {
public:
    virtual ~QuizPoster() = default;
    virtual bool QuizRunning() const = 0;  // the scene's quiz flag, which the hotspots read
    virtual void SetQuizRunning(bool running) = 0;
    virtual bool& FlagsViewShown() = 0;  // the flags view shows (false: the clothes view)
    virtual void StopAllParts() = 0;     // every hotspot back to rest
    virtual void ShortSound(int id) = 0;           // speaks country `id`'s name
    virtual void ClothesAndFlagesChange() = 0;     // the button sound, then the other view
};

// A country's hotspot on the poster, as the quiz's drop zones read its country number.
class CountryHotspot {
public:
    virtual ~CountryHotspot() = default;
    virtual int CountryNumber() const = 0;  // 1..21; 0 names no country
};

// The puzzle's controller (PuzzleCtrl) as the poster's reward popup reaches it: it takes this
// slot of its world as it wakes (World::SetInstance<PuzzleSequence>), and the popup's close
// finds it with World::FindInstance<PuzzleSequence>().
class PuzzleSequence {
public:
    virtual ~PuzzleSequence() = default;
    virtual int NowPuzzleNum() const = 0;
    virtual void SetNowPuzzleNum(int number) = 0;
    virtual void PuzzleStart() = 0;
};

// The poster's information popups (MainCtrl's InfoPopups) as the puzzle's piece game reaches
// them, through the world slot they take under this interface.
class PuzzleReward {
public:
    virtual ~PuzzleReward() = default;
    // Opens country `id`'s information popup under `parent` with its music; `obj` is not read.
    virtual void JigsawInfo(int id, SceneObject* obj, SceneObject* parent) = 0;
    virtual bool InfoPopupOpen() const = 0;
    // Closes the open popup as its own close button does, which in puzzle mode goes on to the
    // next puzzle; returns whether it did.
    virtual bool CloseInfoPopup() = 0;
};

}  // namespace orv
