// The app's tour, one line a screen. A content mode reached from the main scene's menu adds
// one ContentMode line: its menu button and an object that shows while the mode is up; the
// tour enters it, takes its picture and goes back with the back key.

#include "cmd/orvanta/Tour.h"

#include <cstdio>

#include "app/carousel/PollCtrl.h"
#include "app/quiz/QuizCtrl.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace orv {
namespace {

using Act = std::function<bool(TourUser&)>;
using Arrived = std::function<bool(World&)>;

Act Press(std::string path) {
    return [path](TourUser& user) { return user.Press(path); };
}
Act PressInScene(std::string path) {
    return [path](TourUser& user) { return user.PressInScene(path); };
}
Act Back() {
    return [](TourUser& user) {
        user.Back();
        return true;
    };
}

const char* const kHotspots = "Posterband/ImageTarget_World/Artwork/Hotspots/";

// Presses the country the quiz asks for, on the poster; false while it is out of view (the
// step tries again).
bool PressAskedCountry(TourUser& user) {
    const QuizCtrl* quiz = QuizCtrl::GetInstance(user.world());
    if (!quiz || quiz->RandNum <= 0) return false;
    char box[32];  // Russia's plate is one group hotspot
    std::snprintf(box, sizeof box, quiz->RandNum == 11 ? "Group_%02d/TouchBox" : "Country_%02d/TouchBox", quiz->RandNum);
    const std::string path = kHotspots + std::string(box);
    return user.world().Find(path) && user.PressInScene(path);
}
bool QuizAnswered(World& world) {
    const QuizCtrl* quiz = QuizCtrl::GetInstance(world);
    return quiz && quiz->CompleteNum >= 1;
}

Arrived SceneIs(std::string name) {
    return [name](World& world) { return world.scenes().activeSceneName() == name; };
}
Arrived Shows(std::string path) {
    return [path](World& world) { return world.Find(path) != nullptr; };
}
Arrived Hides(std::string path) {
    return [path](World& world) { return world.Find(path) == nullptr; };
}
// The card pole has turned once: another card than the first stands at the front.
Arrived CardPoleTurned() {
    return [](World& world) {
        const PollCtrl* pole = PollCtrl::GetInstance(world);
        return pole && !pole->CardBends.empty() && !(pole->NowCardBends()[0] == pole->CardBends[0]);
    };
}
Arrived Both(Arrived a, Arrived b) {
    return [a, b](World& world) { return a(world) && b(world); };
}

// Enters a mode from the main scene's menu and comes back to the menu by the back key.
std::vector<TourStep> ContentMode(const std::string& name, const std::string& menuButton,
                                  const std::string& shownInMode) {
    return {{name, Press(menuButton), Shows(shownInMode), 60},
            {name + "-back", Back(), Shows("Menu"), 20}};
}

}  // namespace

std::vector<TourStep> AppTour(const std::string& language) {
    const std::string mainScene = language == "English" ? "Main_Combine_Plane_Eng" : "Main_Combine_Plane";
    const std::string country = kHotspots + std::string("Country_17/TouchBox");
    const std::string popup = "UICanvas/FinishParent17";
    const Arrived posterInView = Hides("Posterband/TartgetSearchMarkerBend");  // the search hint is down
    const std::string band = "Posterband/ImageTarget_World/Artwork/Info3DCardBandParent/Info3DCardBand17";
    std::vector<TourStep> tour = {
        {"intro", {}, SceneIs("Intro"), 60},
        {"menu", Press("Canvas/IntroButton"), SceneIs("Menu")},
        {"start", Press("Canvas/LoadingBand/StartButton"), Shows("Canvas/MainBand")},
        {"language", Press("Canvas/MainBand/ArWorldButton"), Shows("Canvas/LanguageSelectBand")},
        {"main-menu", Press("Canvas/LanguageSelectBand/" + language + "Button"),
         Both(SceneIs(mainScene), Shows("Menu"))},
        {"camera-notice", Press("Menu/PosterButton"), Shows("NoticePanel")},
        {"notice-closed", Back(), Both(Shows("Menu"), Hides("NoticePanel")), 20},
        {"poster", Press("Menu/PosterButton"), Both(Hides("Menu"), Hides("NoticePanel")), 5},
        {"poster-found", {}, Shows("Posterband/Canvas2D"), 60},
        {"popup", PressInScene(country), Shows(popup), 90, 1200, 60},
        {"narration", Press(popup + "/Building_Btn"), Shows(popup + "/Building"), 150},
        // The 3D card band from the popup: one turn of its pole, then the back key closes it.
        {"card-band", Press(popup + "/Cards_Btn"), Both(Shows(band), Hides(popup)), 60},
        {"card-turned", PressInScene(band + "/CardPole/TurnLeft"), CardPoleTurned(), 30, 1200, 90},
        {"card-band-closed", Back(), Hides(band)},  // the back key closes the band first
        // The flag quiz: its question with the asked flag on the poster (the hint waits), one right
        // answer (the name is spoken first), then the back key leaves for the menu. The quiz button
        // shows only while the poster is in view, so a press is tried again until it is.
        {"quiz", Press("Posterband/Canvas2D/QuizBtn"),
         Both(Both(Shows("Posterband/ImageTarget_World/Artwork/QuizBand"), Shows("Explain")), posterInView), 10,
         1200, 60},
        {"quiz-right", PressAskedCountry, Both(QuizAnswered, posterInView), 40, 1200, 60},
        {"main-menu-again", Back(), Shows("Menu"), 20},
    };
    for (auto mode : {ContentMode("puzzle", "Menu/PuzzleButton", "Puzzle/PuzzleBand")})
        tour.insert(tour.end(), mode.begin(), mode.end());
    tour.push_back({"home", Back(), SceneIs("Menu")});
    // The globe view, its own scene: from the home menu, to Korea and back, then home by the back key.
    const std::vector<TourStep> globe = {
        {"globe-start", Press("Canvas/LoadingBand/StartButton"), Shows("Canvas/MainBand")},
        {"globe", Press("Canvas/MainBand/GlobeButton"), SceneIs("Globe"), 60},
        {"globe-country", PressInScene("Earth/Marker_13"), Shows("Canvas/BuildingInfo"), 60, 1200, 240},
        {"globe-whole", Back(), Hides("Canvas/BuildingInfo"), 200},  // the flight back takes 3 seconds
        {"globe-home", Back(), SceneIs("Menu")},
    };
    tour.insert(tour.end(), globe.begin(), globe.end());
    // The coloring mode, a scene of its own opened from the home menu: its first touch shows the
    // content band; the back key presses its home button.
    tour.push_back({"coloring-start", Press("Canvas/LoadingBand/StartButton"), Shows("Canvas/MainBand")});
    tour.push_back({"coloring", Press("Canvas/MainBand/ColoringButton"),
                    Both(SceneIs("Coloring"), Shows("Canvas/MenuBand")), 20});
    tour.push_back({"coloring-started", Press("Canvas/MenuBand"), Shows("Canvas/ContentBand"), 20});
    // No coloring page in the synthetic camera's picture: after a few seconds the coach's card
    // tells the child to show one.
    tour.push_back({"coloring-coach", {}, Shows("Canvas/ContentBand/Coach/Card"), 30});
    tour.push_back({"coloring-home", Back(), SceneIs("Menu")});
    // The parents' settings, behind their gate, and back home by the back key.
    tour.push_back({"settings-gate", Press("Canvas/LoadingBand/SettingsButton"),
                    Both(SceneIs("Settings"), Shows("Canvas/GateBand")), 30});
    tour.push_back({"settings-home", Back(), SceneIs("Menu")});
    // The child's passport, from the menu's content band.
    tour.push_back({"passport-start", Press("Canvas/LoadingBand/StartButton"), Shows("Canvas/MainBand")});
    tour.push_back({"passport", Press("Canvas/MainBand/PassportButton"), SceneIs("Passport"), 30});
    tour.push_back({"passport-home", Back(), SceneIs("Menu")});
    tour.push_back({"close-question", Back(), Shows("Canvas/CloseBand")});
    return tour;
}

}  // namespace orv
