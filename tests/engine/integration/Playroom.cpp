/*
 * Builds the playroom scene and its animator controller as JSON, loads them into a test world and
 * drives the result. Small helpers return JSON fragments that SceneJson and ControllerJson nest
 * into whole documents. The constructor writes the files, loads the scene and starts the sink, in
 * that order. From then on a test turns an object into a screen point, touches it with Tap or
 * Drag, which step the world, and reads the outcome from the journal, the accessors or Listen.
 */
#include "tests/engine/integration/Playroom.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>
#include <sndfile.h>

#include "engine/audio/Mixer.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/engine/integration/PlayroomProbe.h"

namespace orv::test {
namespace {

using nlohmann::json;

// Scene ids, which references and bindings use as targets. Tile i gets kFirstTile + i, so the
// tiles take 101 to 121; a new id must not run into the next block.
enum Id {
    kCamera = 1, kController, kMascot, kBody, kZone, kPiece, kSound, kMusic, kVoice,
    kCanvas = 20, kWave, kRest, kSpeak, kVolume, kHandleArea, kHandle,
    kFirstTile = 100,
};

json Object(int id, const std::string& name, json components, const json& position = {0, 0, 0}) {
    return {{"id", id}, {"name", name}, {"position", position}, {"components", std::move(components)}};
}

// With both anchors at the centre the size is the rect's full size. With anchors (0, 0) and (1, 1)
// it is added to the parent's, so a size of zero fills the parent.
json RectJson(const json& size, const json& anchorMin = {0.5, 0.5}, const json& anchorMax = {0.5, 0.5}) {
    return {{"type", "RectTransform"}, {"fields", {{"sizeDelta", size}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax}}}};
}

// Leaves the "argument" key out altogether. The slider's bindings use this form and receive the
// slider's value.
json Call(int target, const std::string& method) { return {{"target", target}, {"method", method}}; }
json Call(int target, const std::string& method, const json& argument) {
    return {{"target", target}, {"method", method}, {"argument", argument}};
}

json ButtonJson(int id, const std::string& name, const json& position, const json& size, json onClick) {
    return Object(id, name,
                  {RectJson(size), {{"type", "UiImage"}}, {{"type", "Button"}, {"fields", {{"onClick", std::move(onClick)}}}}},
                  position);
}

// A negative id means no "animator" field, and such a probe only writes to the journal.
json Probe(int animator = -1) {
    json probe = {{"type", "PlayroomProbe"}};
    if (animator >= 0) probe["fields"] = {{"animator", animator}};
    return probe;
}

json Collider(const json& fields = json::object()) { return {{"type", "BoxCollider"}, {"fields", fields}}; }

json SceneJson() {
    json objects = json::array();
    // The braces count: the outer pair is the component list, the next one component, the inner a
    // key with its value. One level fewer would make an object instead of a list.
    objects.push_back(Object(kCamera, "Main Camera", {{{"type", "Camera"}}}, {0, 0, -10}));
    for (int i = 1; i <= kTiles; ++i) {
        // Tiles count from 1, row by row: tile 11 gives column 3 and row 1, which lands at (0, 0),
        // and tile 21 gives column 6 and row 2, at (6, -2.5).
        const int column = (i - 1) % 7, row = (i - 1) / 7;
        objects.push_back(Object(kFirstTile + i, "Tile" + std::to_string(i), {Collider(), Probe()},
                                 {(column - 3) * 2.0, (1 - row) * 2.5, 0}));
    }
    objects.push_back(Object(kController, "Controller", {Probe(kMascot)}));

    json mascot = Object(kMascot, "Mascot", {{{"type", "Animator"}, {"fields", {{"controller", "Animators/Mascot.json"}}}}},
                         {0, 0, 20});
    mascot["children"] = {Object(kBody, "Body", json::array())};
    objects.push_back(mascot);

    // The zone reaches 0.75 from its centre and a unit box 0.5, so the two overlap while they are
    // less than 1.25 apart along an axis.
    objects.push_back(Object(kZone, "Zone", {Collider({{"isTrigger", true}, {"size", {1.5, 1.5, 1.5}}}), Probe(kMascot)},
                             {kZoneCentre.x, kZoneCentre.y, kZoneCentre.z}));
    objects.push_back(Object(kPiece, "Piece", {Collider(), Probe()}, {kPieceStart.x, kPieceStart.y, kPieceStart.z}));

    json sound = Object(kSound, "Sound", json::array());
    sound["children"] = {
        Object(kMusic, "Music", {{{"type", "AudioSource"}, {"fields", {{"clip", "Audio/Music.wav"}, {"volume", 0.5}, {"loop", true}}}}}),
        Object(kVoice, "Voice", {{{"type", "AudioSource"}, {"fields", {{"clip", "Audio/Voice.wav"}, {"playOnAwake", false}}}}}),
    };
    objects.push_back(sound);

    json handleArea = Object(kHandleArea, "Handle Area", {RectJson({0, 0}, {0, 0}, {1, 1})});
    handleArea["children"] = {Object(kHandle, "Handle", {RectJson({20, 0}, {0, 0}, {0, 1}), {{"type", "UiImage"}}})};
    // The bindings are listed in running order: the music gets the new volume before the
    // controller notes it.
    json slider = Object(kVolume, "Volume",
                         {RectJson({400, 40}), {{"type", "UiImage"}},
                          {{"type", "Slider"},
                           {"fields", {{"minValue", 0}, {"maxValue", 1}, {"value", 0.5}, {"handleRect", kHandle},
                                       {"onValueChanged", {Call(kMusic, "SetVolume"), Call(kController, "VolumeChanged")}}}}}},
                         {0, -300, 0});
    slider["children"] = {handleArea};

    json canvas = Object(kCanvas, "Canvas", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}});
    // Positions count from the canvas centre, so Wave lies at (640 - 374, 360 + 156) = (266, 516),
    // where Tile1 appears. Moving the camera or the tiles means moving this button too.
    canvas["children"] = {
        ButtonJson(kWave, "Wave", {-374, 156, 0}, {120, 80}, {Call(kController, "SetAction", 1)}),
        ButtonJson(kRest, "Rest", {-400, 300, 0}, {120, 60}, {Call(kController, "SetAction", 0)}),
        ButtonJson(kSpeak, "Speak", {400, 300, 0}, {120, 60}, {Call(kVoice, "Play"), Call(kController, "Note", "speak")}),
        slider,
    };
    objects.push_back(canvas);
    return json{{"objects", objects}};
}

json Key(double time, const json& value) { return {{"time", time}, {"value", value}}; }

// "Action" switches between Idle and Wave, while the trigger "Cheer" leads to Cheer from any
// state. Cheer returns to Idle at exit time 1, the end of its 0.5 s clip. Idle has no clip of its
// own.
json ControllerJson() {
    const json bob = {{"length", 1},
                      {"curves", {{{"path", "Body"}, {"property", "position"}, {"keys", {Key(0, {0, 0, 0}), Key(1, {0, 1, 0})}}}}}};
    const json hop = {{"length", 0.5},
                      {"curves", {{{"path", "Body"}, {"property", "scale"}, {"keys", {Key(0, {1, 1, 1}), Key(0.5, {2, 2, 2})}}}}}};
    const auto equals = [](int value) { return json::array({{{"parameter", "Action"}, {"mode", "Equals"}, {"value", value}}}); };
    return {{"parameters", {{{"name", "Action"}, {"type", "int"}}, {{"name", "Cheer"}, {"type", "trigger"}}}},
            {"clips", {{"Bob", bob}, {"Hop", hop}}},
            {"states", {{{"name", "Idle"}}, {{"name", "Wave"}, {"clip", "Bob"}, {"loop", true}}, {{"name", "Cheer"}, {"clip", "Hop"}}}},
            {"transitions",
             {{{"from", "Idle"}, {"to", "Wave"}, {"conditions", equals(1)}},
              {{"from", "Wave"}, {"to", "Idle"}, {"conditions", equals(0)}},
              {{"from", "*"}, {"to", "Cheer"}, {"conditions", {{{"parameter", "Cheer"}}}}},
              {{"from", "Cheer"}, {"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}}}}};
}

}  // namespace

Playroom::Playroom() {
    // The journal is static and outlives each playroom, so entries of an earlier test would
    // otherwise show up in this one.
    PlayroomProbe::journal().clear();
    // The music at a CD rate and the voice at a speech-synthesis rate: both are resampled on load.
    WriteTone(t.contentRoot() / "Audio/Music.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {kMusicHz, kToneAmplitude, 44100, 1, 1.0});
    WriteTone(t.contentRoot() / "Audio/Voice.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {kVoiceHz, kToneAmplitude, 22050, 1, 1.0});
    t.Write("Animators/Mascot.json", ControllerJson().dump());
    // ASSERT macros cannot be used in a constructor, so a failed load throws and ends the test.
    if (!t.LoadScene("Playroom", SceneJson().dump())) throw std::runtime_error("the playroom scene did not load");
    sink.Start(t->system<Mixer>());
}

// Needs a main camera in the scene; the conversion to Vec2 drops the depth.
Vec2 Playroom::ScreenOf(const Vec3& world) { return Vec2(Camera::Main(t.world())->WorldToScreenPoint(world)); }

Vec2 Playroom::ScreenOfTile(int tile) {
    return ScreenOf(Get<Transform>("Tile" + std::to_string(tile)).position());
}

Vec2 Playroom::ScreenOfControl(const std::string& path) {
    const Rect r = Get<RectTransform>("Canvas/" + path).screenRect();
    return (r.min + r.max) * 0.5f;
}

// The touch is scheduled for the coming frame, and the second step lets the release be seen.
void Playroom::Tap(Vec2 at) {
    t.script().Tap(t->time().frameCount + 1, at);
    t.Step(2);
}

// One frame for the press, one for each move and one for the release: 4 moves take 6 frames.
void Playroom::Drag(Vec2 from, Vec2 to, int moves) {
    t.script().Drag(t->time().frameCount + 1, from, to, moves);
    t.Step(moves + 2);
}

std::vector<std::string> Playroom::TakeJournal() { return std::exchange(PlayroomProbe::journal(), {}); }

std::vector<float> Playroom::Listen() {
    t.Step();
    // This block is thrown away: a volume change is still ramping in it, and a level measured
    // across the ramp would lie between the old volume and the new.
    sink.Render(240);
    return sink.Render(4800);
}

// Covers the block rendered last, so call Listen first.
float Playroom::LevelOf(const AudioSource& source) { return t->system<Mixer>().Level(source).rms; }

Animator& Playroom::mascot() { return Get<Animator>("Mascot"); }
SceneObject& Playroom::body() { return Get<SceneObject>("Mascot/Body"); }
SceneObject& Playroom::piece() { return Get<SceneObject>("Piece"); }
AudioSource& Playroom::music() { return Get<AudioSource>("Sound/Music"); }
AudioSource& Playroom::voice() { return Get<AudioSource>("Sound/Voice"); }
Slider& Playroom::slider() { return Get<Slider>("Canvas/Volume"); }

// Throws instead of returning null, so the accessors can hand out references. The branches are
// constexpr because SceneObject and Transform are not fetched through GetComponent. The definition
// is in this source file, so only code here can use it.
template <typename T>
T& Playroom::Get(const std::string& path) {
    SceneObject* object = t->Find(path);
    if (!object) throw std::runtime_error("no active object " + path);
    if constexpr (std::is_same_v<T, SceneObject>) {
        return *object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return object->transform();
    } else {
        T* found = object->GetComponent<T>();
        if (!found) throw std::runtime_error("no component of the asked type on " + path);
        return *found;
    }
}

}  // namespace orv::test
