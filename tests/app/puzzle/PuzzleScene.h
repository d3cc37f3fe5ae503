#pragma once
// The real main scene of one language (the test's parameter) at a given screen size, in puzzle
// mode as the menu enters it, with helpers that drag the offered piece through the board camera.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/puzzle/GameCtrl_1.h"
#include "app/puzzle/Game_PieceDrag.h"
#include "app/puzzle/PuzzleCtrl.h"
#include "app/shell/ContentCtrl.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace orv::test {

inline std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

class PuzzleScene : public ::testing::TestWithParam<const char*> {
protected:
    void Open(int width, int height) {
        t.emplace(Content(), prefs.path() / "preferences.json");
        World& w = t->world();
        w.screen().width = width;
        w.screen().height = height;
        w.preferences().SetString("Language", GetParam());
        ASSERT_TRUE(w.scenes().LoadNow(std::string(GetParam()) == "Korean" ? "Main_Combine_Plane"
                                                                            : "Main_Combine_Plane_Eng"));
        t->Step();
        ContentCtrl::GetInstance(w)->SetPuzzle();
        t->Step(3);
        puzzle = PuzzleCtrl::GetInstance(w);
        ASSERT_NE(puzzle, nullptr);
    }
    World& world() { return t->world(); }
    Camera& BoardCamera() { return *(puzzle->scaleIsBig() ? puzzle->PuzzleCamera_big : puzzle->PuzzleCamera); }
    GameCtrl_1& Game() { return *BoardCamera().sceneObject().GetComponent<GameCtrl_1>(); }
    Game_PieceDrag* Offered() {
        for (const Ref<SceneObject>& piece : Game().SamplePieces)
            if (piece->activeInHierarchy()) return piece->GetComponent<Game_PieceDrag>();
        return nullptr;
    }
    Vec2 ScreenOf(const SceneObject& object) { return Vec2(BoardCamera().WorldToScreenPoint(object.transform().position())); }
    // Drags each offered piece onto its place until none is offered.
    void SolveAll() {
        for (int placed = 0; placed < 9 && Offered(); ++placed)
            DragOfferedTo(*world().Find("Collider" + std::to_string(Offered()->Num)));
    }
    // Presses the offered piece, drags it over `to` in a few frames and lets go.
    void DragOfferedTo(const SceneObject& to) {
        const int frame = world().time().frameCount + 1;
        t->script().Drag(frame, ScreenOf(Offered()->sceneObject()), ScreenOf(to), 8);
        t->Step(12);
    }
    // Taps a button of the puzzle screen in the middle of where it is drawn.
    void TapUi(const SceneObject& element) {
        const Rect r = element.GetComponent<RectTransform>()->screenRect();
        t->script().Tap(world().time().frameCount + 1, (r.min + r.max) / 2.0f);
        t->Step(2);
    }
    int ShownBoardPieces() {
        int shown = 0;
        for (const Ref<SceneObject>& piece : Game().Pieces) shown += piece->GetComponent<MeshRenderer>()->enabled();
        return shown;
    }

    TempDir prefs;
    std::optional<TestWorld> t;
    PuzzleCtrl* puzzle = nullptr;
};

}  // namespace orv::test
