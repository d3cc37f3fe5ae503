/*
 * Loads scenes and swaps them into the world: at once, at the next ProcessPending, or after
 * parsing on a worker thread. All three ways meet in Activate, which runs on its caller's thread.
 * A worker writes result_ and then sets parseDone_, and ProcessPending reads result_ only after
 * seeing that flag. async_ keeps each AsyncLoad alive until its worker has been joined.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"

namespace orv {

float AsyncLoad::progress() const {
    if (done_) return 1.0f;
    // Until this flag is set, a parser value of 0.5 reads as 0.45 and a value of 1 as 0.89.
    if (parseDone_.load()) return 0.9f;
    // The parser reports 1 after its last object, before it has freed its document and handed
    // the result over. The hold point 0.9 means "ready to activate", so parsing stays below it.
    return std::min(0.9f * parsed_.load(), kLastParsingProgress);
}

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() {
    // Destroying a joinable std::thread ends the program, so running parses are waited for.
    for (auto& load : async_)
        if (load->worker_.joinable()) load->worker_.join();
}

ParseResult SceneManager::Parse(const std::string& name, std::atomic<float>* progress) {
    const std::string file = "Scenes/" + name + ".json";
    const auto text = world_.resources().ReadText(file);
    if (!text) return {std::nullopt, file + ": cannot be read"};
    return ParseSceneFile(*text, file, &world_.resources(), progress);
}

void SceneManager::Load(const std::string& name, LoadMode mode) { pending_.emplace_back(name, mode); }

bool SceneManager::LoadNow(const std::string& name, LoadMode mode) {
    ParseResult parsed = Parse(name, nullptr);
    return Activate(name, mode, parsed);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(const std::string& name, LoadMode mode) {
    auto load = std::make_shared<AsyncLoad>();
    load->name_ = name;
    load->mode_ = mode;
    // The worker gets a raw pointer; async_ holds an owner until the join, even if the caller
    // drops the returned one.
    AsyncLoad* raw = load.get();
    load->worker_ = std::thread([this, raw, wait = contentWait_] {
        if (wait) wait(raw->name_);
        raw->result_ = Parse(raw->name_, &raw->parsed_);
        raw->parseDone_.store(true);
    });
    async_.push_back(load);
    return load;
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    if (object.transform().parent()) {
        Log::Error("KeepAcrossLoads: '", object.name(), "' is not a root object");
        return;
    }
    std::vector<SceneObject*> subtree{&object};
    // Breadth-first over a list that grows while it is walked, hence the index: push_back may move
    // the elements. Children attached later are not marked.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().children()) subtree.push_back(&child->sceneObject());
    for (SceneObject* o : subtree) o->scene_ = kKeptScene;
}

bool SceneManager::Activate(const std::string& name, LoadMode mode, ParseResult& parsed) {
    // A failed parse returns before anything is destroyed, so the current scenes stay.
    if (!parsed.value) {
        Log::Error("SceneManager: scene '", name, "' not loaded: ", parsed.error);
        return false;
    }
    if (mode == LoadMode::Single) {
        std::vector<SceneObject*> leaving;
        for (const auto& object : world_.objects())
            if (object->scene() != kKeptScene && !object->transform().parent()) leaving.push_back(object.get());
        world_.DestroyNow(leaving);
        loadedNames_.clear();
    }
    const int previous = world_.activeScene();
    // The new id is active while the objects are made; an additive load then puts the previous id
    // back. Ids count up from 1 and so differ from kKeptScene.
    world_.SetActiveScene(nextSceneId_++);
    if (!parsed.value->objects.empty()) world_.Instantiate(*parsed.value, nullptr);
    loadedNames_.push_back(name);
    if (mode == LoadMode::Single) activeName_ = name;
    else world_.SetActiveScene(previous);
    return true;
}

void SceneManager::ProcessPending() {
    std::vector<std::pair<std::string, LoadMode>> requests;
    // Swapped out first, so a Load called while these run is queued for the next call instead of
    // changing the list being walked.
    requests.swap(pending_);
    for (auto& [name, mode] : requests) LoadNow(name, mode);

    for (auto it = async_.begin(); it != async_.end();) {
        AsyncLoad& load = **it;
        // A file that fails to parse is reported as soon as it is read, held activation or not:
        // there is nothing to wait for.
        const bool parseFailed = load.parseDone_.load() && !load.result_.value;
        if (!load.parseDone_.load() || (!load.allowActivation && !parseFailed)) {
            ++it;
            continue;
        }
        load.worker_.join();
        load.failed_ = !Activate(load.name_, load.mode_, load.result_);
        load.done_ = true;
        it = async_.erase(it);
    }
}

}  // namespace orv
