#pragma once
// The puzzle content of the main scene: the current puzzle (a country number, 1..21), its
// picture on the board's full-colour and grey materials, the board layout chosen by the
// screen's aspect (normal below 1.5, big from 1.5) and a fresh game on the layout's camera at
// every start. The arrows step through the 21 puzzles with wrap-around.
//
// Every start measures the screen first and sets up the controller of the layout it shows, so a
// window resized between two starts plays, and rewards, the puzzle that was started.

#include <string>
#include <vector>

#include "app/common/ContentLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class AudioSource;
class Camera;
class Material;
class SceneObject;
class World;

class PuzzleCtrl : public Component, public PuzzleSequence {
public:
    static void Reflect(TypeBuilder<PuzzleCtrl>& type);
    static PuzzleCtrl* GetInstance(const World& world);

    void Awake() override;
    void Start() override;

    void PuzzleStart() override;
    void ArrowBtn(int num);
    int NowPuzzleNum() const override { return NowPuzzleNum_; }
    void SetNowPuzzleNum(int number) override;
    bool scaleIsBig() const { return scaleIsBig_; }

    Ref<SceneObject> PuzzleBand;
    Ref<Material> PuzzleImage;
    Ref<Material> PuzzleImage_gray;
    Ref<Camera> PuzzleCamera;
    Ref<Camera> PuzzleCamera_big;
    Ref<AudioSource> ClickSound;
    std::vector<Ref<SceneObject>> PuzzleScale_obj;  // 0: the normal layout, 1: the big layout
    std::vector<std::string> JigsawImage;            // picture paths; entry n-1 is country n's

private:
    Routine FirstFrame();
    void ScaleSetting();  // shows the layout for the screen's aspect now

    int NowPuzzleNum_ = 1;
    bool scaleIsBig_ = true;
};

}  // namespace orv
