#pragma once
// Shows the caption of what the sound manager's Voice is saying, on a plate, line by line in step
// with the voice; hidden while the voice is silent or says something without a caption (a
// country's usual name; its name in its own language shows its written form). Off when the
// parents' "Captions" setting is off (its default is on for the English scene only). Caption
// files are read once per clip. The plate owns the foot of the screen while it shows: the status
// lines there (the camera line, the coloring scene's search line) ask IsShowing() and step aside.

#include "app/audio/CaptionTrack.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class Text;
class World;

class NarrationCaptions : public Component {
public:
    static void Reflect(TypeBuilder<NarrationCaptions>& type);
    // Whether the world's captions show a line now.
    static bool IsShowing(const World& world);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    Ref<SceneObject> Plate;
    Ref<Text> Label;

private:
    bool on_ = false;
    AudioClipRef clip_;  // the clip whose caption `track_` holds
    CaptionTrack track_;
};

}  // namespace orv
