#pragma once
// What the poster content asks of the flag quiz and the jigsaw puzzle, which live in their own
// subsystems. Each controller registers itself here while it exists; with none registered the
// poster behaves as if the quiz were not running and there were no next puzzle.

namespace orv {

class QuizAnswers {
public:
    static inline QuizAnswers* current = nullptr;
    virtual ~QuizAnswers() = default;
    virtual int RandNum() const = 0;  // the country number the quiz asks for now
    virtual void RightCountry() = 0;
    virtual void QuizOff() = 0;
};

class PuzzleSequence {
public:
    static inline PuzzleSequence* current = nullptr;
    virtual ~PuzzleSequence() = default;
    virtual int NowPuzzleNum() const = 0;
    virtual void SetNowPuzzleNum(int number) = 0;
    virtual void PuzzleStart() = 0;
};

}  // namespace orv
