#pragma once
// Loads scenes by name from the content folder (Scenes/<name>.json). A single-mode load
// replaces every loaded scene except the objects kept across loads; an additive load adds
// one. Load() takes effect at the start of the next frame. LoadAsync() parses on a worker
// thread and activates on the main thread at the start of the first frame after parsing
// ends in which allowActivation is true; while activation is held, progress stops at 0.9.
// A file that does not parse ends its load (failed, with the reason in the log) in the first
// frame after parsing, whether activation is held or not.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/SceneFile.h"

namespace orv {

class World;
class SceneObject;

enum class LoadMode { Single, Additive };

class AsyncLoad {
public:
    float progress() const;          // 0..1: parsing fills 0..0.9, activation the rest
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    static constexpr float kLastParsingProgress = 0.89f;
    std::string name_;
    LoadMode mode_ = LoadMode::Single;
    std::atomic<float> parsed_{0.0f};
    std::atomic<bool> parseDone_{false};
    ParseResult result_;
    std::thread worker_;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void Load(const std::string& name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncLoad> LoadAsync(const std::string& name, LoadMode mode = LoadMode::Single);
    // Loads and activates at once (start-up and tests); false when the scene cannot be loaded.
    bool LoadNow(const std::string& name, LoadMode mode = LoadMode::Single);

    // The object (a root) survives single-mode loads from now on.
    void KeepAcrossLoads(SceneObject& object);

    const std::string& activeSceneName() const { return activeName_; }
    const std::vector<std::string>& loadedScenes() const { return loadedNames_; }

    // Runs at the start of each frame: pending loads take effect.
    void ProcessPending();

    // Where the content is still arriving while the app runs (a browser page fetching its
    // sounds), each asynchronous load first calls `wait` with the scene's name on its worker,
    // which returns once the files that scene needs are there; the loading screen shows
    // meanwhile. Loads on the main thread never wait.
    void SetContentWait(std::function<void(const std::string& scene)> wait) { contentWait_ = std::move(wait); }

    static constexpr int kKeptScene = -1;

private:
    ParseResult Parse(const std::string& name, std::atomic<float>* progress);
    bool Activate(const std::string& name, LoadMode mode, ParseResult& parsed);

    World& world_;
    std::vector<std::pair<std::string, LoadMode>> pending_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    std::string activeName_;
    std::vector<std::string> loadedNames_;
    int nextSceneId_ = 1;
    std::function<void(const std::string&)> contentWait_;
};

}  // namespace orv
