/*
 * Plays one clip at a time by advancing a clock and writing sampled curve values to the object and
 * its descendants. Play and Stop only change which clip index is current and reset the clock;
 * values are written by Update and Sample, both through Write. Write first makes sure the curves
 * are bound, then wraps the time and sends each curve's value to its channel. Clips are looked up
 * by name once and handled by index after that, so clips_ and curveChannels_ must stay parallel.
 */
#include "engine/anim/LegacyAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

Setter<WrapMode> FieldCodec<WrapMode>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    const auto mode = json.is_string() ? WrapModeNamed(json.get<std::string>()) : std::nullopt;
    if (!mode) return ctx.Fail("expected Once, Loop, PingPong or ClampForever"), nullptr;
    return detail::Constant(*mode);
}

void LegacyAnimation::Reflect(TypeBuilder<LegacyAnimation>& type) {
    type.Field("clips", &LegacyAnimation::clips_)
        .Field("clip", &LegacyAnimation::defaultClip_)
        .Field("wrapMode", &LegacyAnimation::wrapMode)
        .Field("playAutomatically", &LegacyAnimation::playAutomatically)
        .Method("Play", static_cast<void (LegacyAnimation::*)()>(&LegacyAnimation::Play))
        .Method("Stop", static_cast<void (LegacyAnimation::*)()>(&LegacyAnimation::Stop));
}

void LegacyAnimation::AddClip(AnimationClipAsset clip) {
    clips_.push_back(std::move(clip));
    // The channel map is built per clip, so it must be rebuilt before the next write. Appending
    // leaves existing indices, including playing_, valid.
    bound_ = false;
}

// A configured name is returned even if no clip bears it; Find then reports it when Play() uses
// it.
const std::string& LegacyAnimation::defaultClip() const {
    static const std::string none;
    if (!defaultClip_.empty()) return defaultClip_;
    for (const AnimationClipAsset& asset : clips_)
        if (asset.clip) return asset.clip->name;
    return none;
}

// Entries without a loaded clip are skipped, so an index returned here can be dereferenced by
// WrapOf, Write and Update without a null check. With duplicate names the first entry wins.
int LegacyAnimation::Find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].clip && clips_[i].clip->name == name) return static_cast<int>(i);
    if (reported_.insert(std::string(name)).second)
        Log::Error("LegacyAnimation on '", sceneObject().name(), "': no clip named '", name, "'");
    return -1;
}

void LegacyAnimation::EnsureBound() {
    if (bound_) return;
    channels_.clear();
    curveChannels_.clear();
    // An entry without a clip still gets an empty list, which keeps the indices in step with
    // clips_.
    for (const AnimationClipAsset& asset : clips_)
        curveChannels_.push_back(asset.clip ? MapCurvesToChannels(*asset.clip, channels_) : std::vector<int>{});
    bindings_.Bind(sceneObject(), channels_, "LegacyAnimation on '" + sceneObject().name() + "'");
    bound_ = true;
}

WrapMode LegacyAnimation::WrapOf(int clip) const {
    return clips_[static_cast<std::size_t>(clip)].clip->wrapMode.value_or(wrapMode);
}

void LegacyAnimation::Play() { Play(defaultClip()); }

void LegacyAnimation::Play(std::string_view name) {
    const int clip = Find(name);
    if (clip < 0 || clip == playing_) return;
    playing_ = clip;
    time_ = 0.0f;
}

void LegacyAnimation::Stop() {
    playing_ = -1;
    time_ = 0.0f;
}

void LegacyAnimation::Stop(std::string_view name) {
    if (const int clip = Find(name); clip >= 0 && clip == playing_) Stop();
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    const int clip = Find(name);
    return clip >= 0 && clip == playing_;
}

void LegacyAnimation::Sample(std::string_view name, float time) {
    if (const int clip = Find(name); clip >= 0) Write(clip, time);
}

void LegacyAnimation::Write(int clip, float time) {
    EnsureBound();
    const AnimationClip& data = *clips_[static_cast<std::size_t>(clip)].clip;
    const float at = WrapTime(time, data.length, WrapOf(clip));
    const std::vector<int>& channels = curveChannels_[static_cast<std::size_t>(clip)];
    for (std::size_t i = 0; i < data.curves.size(); ++i) {
        const AnimationCurve& curve = data.curves[i];
        const auto channel = static_cast<std::size_t>(channels[i]);
        if (curve.property == AnimatedProperty::Sprite) bindings_.WriteSprite(channel, curve.SampleSprite(at));
        else bindings_.Write(channel, curve.SampleVector(at));
    }
}

void LegacyAnimation::OnEnable() {
    if (playAutomatically && !clips_.empty()) Play();
}

void LegacyAnimation::OnDisable() { Stop(); }

void LegacyAnimation::Update() {
    if (playing_ < 0) return;
    // time_ keeps growing past the clip's length; only Write wraps it.
    time_ += world().time().deltaTime;
    const int clip = playing_;
    const float length = clips_[static_cast<std::size_t>(clip)].clip->length;
    // With length 2, a step from 1.9 to 2.1 writes the values at 2 and then stops. The write must
    // come first, because Stop leaves the objects as they are.
    if (WrapOf(clip) == WrapMode::Once && time_ >= length) {
        Write(clip, length);
        Stop();
        return;
    }
    Write(clip, time_);
}

}  // namespace orv
