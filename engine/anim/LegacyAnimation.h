#pragma once
// A player of named clips (see AnimationClip.h) on its object and its descendants, without a
// state machine: Play a clip by name, Stop, ask what plays, or Sample a clip at a time. One clip
// plays at a time. Clips come from clip files ("clips" field); each is named by its file's stem
// unless the file names it. The default clip ("clip"; empty: the first) is what Play() plays,
// and with playAutomatically it starts whenever the object becomes active.
//
// Time runs in Update; the clip's own wrap mode applies, else the player's `wrapMode`. A Once
// clip writes its last values and stops at its end; Stop rewinds without writing anything, so
// objects keep the values they have. Deactivating the object stops the player.
// Unknown clip names are logged once per name and change nothing.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

// Scene files name wrap modes: "wrapMode": "Loop".
template <>
struct FieldCodec<WrapMode> : detail::CopiedByValue {
    static Setter<WrapMode> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

class LegacyAnimation : public Component {
public:
    static void Reflect(TypeBuilder<LegacyAnimation>& type);

    void AddClip(AnimationClipAsset clip);
    const std::string& defaultClip() const;  // its name; empty when there are no clips
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }

    void Play();  // the default clip
    // Stops any other clip. A clip that is already playing keeps its time (Stop it first to
    // start over).
    void Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_ >= 0; }
    float time() const { return time_; }  // seconds since the playing clip started

    // Writes the named clip's values at `time` seconds (wrapped by its wrap mode) at once.
    void Sample(std::string_view name, float time);

    WrapMode wrapMode = WrapMode::Once;
    bool playAutomatically = true;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int Find(std::string_view name) const;  // -1 (logged once) when there is no such clip
    WrapMode WrapOf(int clip) const;
    void Write(int clip, float time);
    void EnsureBound();

    std::vector<AnimationClipAsset> clips_;
    std::string defaultClip_;
    int playing_ = -1;
    float time_ = 0.0f;

    AnimationBindings bindings_;
    std::vector<AnimationChannel> channels_;
    std::vector<std::vector<int>> curveChannels_;  // per clip
    bool bound_ = false;
    mutable std::unordered_set<std::string> reported_;
};

}  // namespace orv
