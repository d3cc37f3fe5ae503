#pragma once
// The real main scene of one language, loaded from the built content folder, in poster mode,
// with a hand-driven tracking feed; helpers press countries and UI where the camera sees them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/audio/SoundManager.h"
#include "app/poster/MainCtrl.h"
#include "app/poster/PosterEvents.h"
#include "app/shell/ContentCtrl.h"
#include "engine/ar/ArSession.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/poster/ManualTrackingFeed.h"
#include "tests/support/TestWorld.h"

namespace orv::test {

inline std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

inline std::string ClipName(const AudioSource& source) { return source.clip() ? source.clip()->name : ""; }

inline std::string CountryName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Country_%02d", number);
    return name;
}

class PosterWorld : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        language = GetParam();
        t.emplace(Content(), prefs.path() / "preferences.json");
        world().preferences().SetString("Language", language);
        world().preferences().SetString("Notice", "ok");
        ASSERT_TRUE(world().scenes().LoadNow(language == "Korean" ? "Main_Combine_Plane" : "Main_Combine_Plane_Eng"));
        auto feed = std::make_unique<ManualTrackingFeed>("Poster");
        tracking = feed.get();
        world().system<ArSession>().Start(std::move(feed));
        t->Step();
        ASSERT_NE(SoundManager::GetInstance(), nullptr);
        ASSERT_NE(MainCtrl::GetInstance(), nullptr);
        ContentCtrl::GetInstance()->SetPoster();
        t->Step();
    }

    World& world() { return t->world(); }
    SoundManager& sound() { return *SoundManager::GetInstance(); }
    MainCtrl& main() { return *MainCtrl::GetInstance(); }
    PosterEvents& events() { return world().system<PosterEvents>(); }
    SceneObject& Named(const std::string& path) {
        SceneObject* found = world().Find(path);
        if (!found) ADD_FAILURE() << "no active object at " << path;
        return found ? *found : world().CreateObject("missing " + path);
    }
    bool Shows(const std::string& name) { return world().Find(name) != nullptr; }

    void Tap(Vec2 at) {
        t->script().Tap(world().time().frameCount + 1, at);
        t->Step(2);
    }
    // Taps the touch box of a country where the AR camera sees it.
    void PressCountry(int number) {
        SceneObject& box = TouchBox(number).sceneObject();
        const Vec3 screen = Camera::Main(world())->WorldToScreenPoint(box.transform().position());
        Tap({screen.x, screen.y});
    }
    // Taps the centre of a UI element.
    void TapUi(SceneObject& element) {
        const Rect r = element.GetComponent<RectTransform>()->screenRect();
        Tap({(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2});
    }
    // The touch box that plays a country: its landmark's, or for a country that spans its whole
    // plate (Russia) the group hotspot's.
    BoxCollider& TouchBox(int number) {
        const std::string hotspots = "Posterband/ImageTarget_World/Artwork/Hotspots/";
        const std::string group = hotspots + "Group_" + CountryName(number).substr(8) + "/TouchBox";
        if (SceneObject* box = world().Find(group)) return *box->GetComponent<BoxCollider>();
        return *Named(hotspots + CountryName(number) + "/TouchBox").GetComponent<BoxCollider>();
    }

    std::string language;
    TempDir prefs;
    std::optional<TestWorld> t;
    ManualTrackingFeed* tracking = nullptr;
};

}  // namespace orv::test
