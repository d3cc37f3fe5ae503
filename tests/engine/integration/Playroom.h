#pragma once
// The integration fixture: one scene that uses every engine module at once, written into a
// temporary content folder with its animator controller and two WAV clips, loaded, and driven
// by scripted touches, with an offline sink capturing the mix.
//
// On a 1280 x 720 screen (canvas scale 1, centre (640, 360)):
//  - "Main Camera" at (0, 0, -10) looks at 21 unit boxes Tile1..Tile21 on z = 0: seven columns
//    at x = -6, -4 .. 6, three rows at y = 2.5, 0, -2.5 (Tile1 top left, Tile21 bottom right).
//  - The canvas has the buttons Wave (over Tile1, so it hides that tile), Rest and Speak, and the
//    slider Volume (0..1, value 0.5, track x 440..840 at y 60) with a handle.
//  - Wave and Rest call the controller's SetAction(1) and SetAction(0), which drive the mascot's
//    animator: Idle, Wave (bobs "Body" up 1 unit a second), Cheer (on the trigger "Cheer", grows
//    "Body" to twice its scale in 0.5 s, then back to Idle).
//  - Speak plays the voice (1000 Hz, amplitude 0.5, 1 s) and notes "speak"; the slider sets the
//    music's volume (440 Hz, amplitude 0.5, looping, 0.5 at the start) and reports it.
//  - "Zone" is a trigger off the grid; entering it cheers the mascot. "Piece" is a solid box the
//    test moves in and out of the zone.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineAudioSink.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestWorld.h"

namespace orv::test {

inline constexpr int kTiles = 21;
inline constexpr double kToneAmplitude = 0.5;
inline constexpr double kMusicHz = 440, kVoiceHz = 1000;
inline constexpr Vec3 kZoneCentre{8.5f, -4.2f, 0};
inline constexpr Vec3 kPieceStart{8.5f, 4.2f, 0};

class Playroom {
public:
    Playroom();

    // Screen points: the centre of a tile, of any world point, of a UI element by its path
    // under the canvas ("Speak", "Volume/Handle Area/Handle").
    Vec2 ScreenOfTile(int tile);
    Vec2 ScreenOf(const Vec3& world);
    Vec2 ScreenOfControl(const std::string& path);

    // Scripted touches from the next frame on; the world steps until the touch has ended.
    void Tap(Vec2 at);
    void Drag(Vec2 from, Vec2 to, int moves = 4);
    // The journal since the last call (see PlayroomProbe.h).
    std::vector<std::string> TakeJournal();

    // One frame for the sources to publish, 5 ms for volume ramps, then 0.1 s of the mix
    // (interleaved stereo) whose per-source levels Mixer::Level then reports.
    std::vector<float> Listen();
    float LevelOf(const AudioSource& source);

    Animator& mascot();
    SceneObject& body();
    SceneObject& piece();
    AudioSource& music();
    AudioSource& voice();
    Slider& slider();

    TestWorld t;
    OfflineAudioSink sink;

private:
    template <typename T>
    T& Get(const std::string& path);
};

}  // namespace orv::test
