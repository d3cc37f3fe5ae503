#pragma once
// What the poster content asks of the flag quiz and the jigsaw puzzle, which live in their own
// subsystems. Each controller registers itself here while it exists; with none registered the
// poster behaves as if the quiz were not running and there were no next puzzle.

namespace orv {

class SceneObject;

class QuizAnswers {
public:
    static inline QuizAnswers* current = nullptr;
    virtual ~QuizAnswers() = default;
    virtual int RandNum() const = 0;  // the country number the quiz asks for now
    virtual void RightCountry() = 0;
    virtual void QuizOff() = 0;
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

// The poster's scene controller (MainCtrl) as the puzzle's piece game reaches it, through the
// world slot the controller takes under this interface.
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
