/*
 * Turns content paths into shared clips and controllers, both for direct calls and for fields in
 * scene files. The field codecs go through PrepareAnimationAsset to the two Load functions, which
 * read the JSON, pass it to the matching reader and wrap the result with its path. The helpers
 * below them only fill in an error text; the Load functions log it once, with the file named.
 */
#include "engine/anim/AnimationAssets.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

namespace orv {
namespace {

// The parsed JSON of a content file; nullopt with `error` set when it is missing or malformed.
std::optional<nlohmann::json> ReadJson(Resources& resources, std::string_view path, std::string& error) {
    const auto text = resources.ReadText(path);
    if (!text) return error = std::string(path) + ": cannot be read", std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, which
    // the next line tests.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return error = std::string(path) + ": not valid JSON", std::nullopt;
    return json;
}

// "file: position: reason" from a reader's "position: reason" (the position may be empty).
std::string InFile(std::string_view path, const std::string& error) {
    // "/clips/0: bad" needs a separator after the file name; an error with an empty position, ":
    // bad", brings its own.
    return std::string(path) + (error.starts_with('/') ? ": " : "") + error;
}

std::shared_ptr<const AnimationClip> ReadClipFile(Resources& resources, std::string_view path, std::string& error) {
    const auto json = ReadJson(resources, path, error);
    if (!json) return nullptr;
    std::string where;
    auto clip = ReadAnimationClip(*json, std::filesystem::path(path).stem().string(), where);
    if (!clip) error = InFile(path, where);
    return clip;
}

}  // namespace

// The path is kept even when the clip is null, so the asset still tells which file was asked for.
AnimationClipAsset LoadAnimationClip(Resources& resources, std::string_view path) {
    std::string error;
    auto clip = ReadClipFile(resources, path, error);
    if (!clip) Log::Error("animation clip not loaded: ", error);
    return {std::string(path), std::move(clip)};
}

AnimatorControllerAsset LoadAnimatorController(Resources& resources, std::string_view path) {
    std::string error;
    std::shared_ptr<const AnimatorController> controller;
    if (const auto json = ReadJson(resources, path, error)) {
        // Clips named inside a controller go through the same helper as single clips, so their
        // errors already carry the clip's own path.
        const ClipFileLoader loadClip = [&resources](const std::string& clipPath, std::string& clipError) {
            return ReadClipFile(resources, clipPath, clipError);
        };
        controller = ReadAnimatorController(*json, std::string(path), loadClip, error);
        // Only the reader's error needs the file name added; ReadJson has put it in already when
        // it fails.
        if (!controller) error = InFile(path, error);
    }
    if (!controller) Log::Error("animator controller not loaded: ", error);
    return {std::string(path), std::move(controller)};
}

namespace {

// Loads during Prepare, not when the setter runs, so every object set from it shares the one
// loaded asset. Null gives an empty asset. A wrong type or a missing content folder fails the
// field with a null setter, while a file that cannot be loaded does not: the asset then holds just
// its path.
template <typename Asset>
Setter<Asset> PrepareAnimationAsset(const nlohmann::json& json, LoadContext& ctx,
                                    Asset (*load)(Resources&, std::string_view)) {
    if (json.is_null()) return detail::Constant(Asset{});
    if (!json.is_string()) return ctx.Fail("expected a content path"), nullptr;
    if (!ctx.resources) return ctx.Fail("no content folder to load '" + json.get<std::string>() + "' from"), nullptr;
    return detail::Constant(load(*ctx.resources, json.get<std::string>()));
}

}  // namespace

Setter<AnimationClipAsset> FieldCodec<AnimationClipAsset>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    return PrepareAnimationAsset<AnimationClipAsset>(json, ctx, &LoadAnimationClip);
}

Setter<AnimatorControllerAsset> FieldCodec<AnimatorControllerAsset>::Prepare(const nlohmann::json& json,
                                                                            LoadContext& ctx) {
    return PrepareAnimationAsset<AnimatorControllerAsset>(json, ctx, &LoadAnimatorController);
}

}  // namespace orv
