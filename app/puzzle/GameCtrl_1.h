#pragma once
// The piece game of one puzzle board, on the board's camera object. The pieces are offered one
// at a time in a shuffled order; a placed piece ("FindPieceOK" from its drag) shows its board
// piece, plays the match particle at its place, shakes the camera and offers the next one. The
// last placement plays the completion sound (the audio source on this object) and opens the
// country's reward popup under FinishParent.
//
// The shuffle draws each partner index from 1..n-1, never 0, so the first piece offered is
// never SamplePieces[0] (with two pieces the order is always 1, 0).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
struct Template;

class GameCtrl_1 : public Component {
public:
    static void Reflect(TypeBuilder<GameCtrl_1>& type);

    void Awake() override;
    void Start() override;

    void AllInitialize();
    void PiecesOrderSetting();
    void PieceSetting();
    // `s` is the placed piece's number in decimal, 1..n; anything else is logged and ignored.
    void FindPieceOK(std::string s);
    void ReloadBtn();
    void ToMenu();
    // Goes on to the next puzzle. An open reward popup is closed through its own close, which
    // goes on by itself, so the next puzzle starts once and no popup stays over the new board.
    void PuzzleStop();

    int NowAniNum = 0;  // 0 until a puzzle start sets it; the first frame makes it 1 then
    int FinishPieceCount = 0;
    std::vector<Ref<SceneObject>> Pieces;        // board pieces; entry k-1 is piece k
    std::vector<Ref<SceneObject>> SamplePieces;  // draggable pieces
    std::vector<int> PiecesOrder;                // offer order, indices into SamplePieces
    Ref<SceneObject> PieceTurnMove;              // its legacy player's default clip plays at each offer
    std::string Particle;                        // resource path of the match particle template
    Ref<SceneObject> FinishParent;               // the reward popup's parent: shown with it, hidden at each start

private:
    std::shared_ptr<const Template> particle_;
};

}  // namespace orv
