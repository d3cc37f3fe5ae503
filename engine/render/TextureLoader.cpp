/*
 * Moves each request from a queue through a single work slot to a finished list, with one mutex
 * guarding changes to all three. The worker sleeps until a request arrives, decodes with the mutex
 * released, then signals that the slot is free. Callers either collect finished pictures under a
 * byte budget or claim one path at once. A running decode is not interrupted; a drop flag marks
 * its result as unwanted instead.
 */
#include "engine/render/TextureLoader.h"

#include <algorithm>

namespace orv {

// worker_ is the last member declared, so the mutex, conditions and lists exist before the new
// thread enters Run().
TextureLoader::TextureLoader(Load load) : load_(std::move(load)), worker_([this] { Run(); }) {}

TextureLoader::~TextureLoader() {
    {
        // Setting stop_ under the mutex keeps the worker from missing the wake-up between testing
        // its condition and going to sleep.
        const std::lock_guard lock(mutex_);
        stop_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void TextureLoader::Queue(TextureRequest request) {
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(std::move(request));
    }
    wake_.notify_one();
}

bool TextureLoader::Has(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto named = [&](const TextureRequest& r) { return r.path == path; };
    return (working_ && !dropWorking_ && working_->path == path) || std::any_of(queued_.begin(), queued_.end(), named) ||
           std::any_of(done_.begin(), done_.end(), [&](const auto& d) { return named(d.first); });
}

std::vector<std::pair<TextureRequest, LoadedPicture>> TextureLoader::TakeFinished(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0, taken = 0;
    // The first picture is taken whatever its size. With a budget of 100 and pictures of 60 and 50
    // bytes, the second would make 110, so one is returned; a failed load counts 0 bytes.
    while (count < done_.size() && (count == 0 || taken < bytes)) {
        const std::optional<Image>& image = done_[count].second.image;
        taken += image ? image->pixels.size() : 0;
        if (count > 0 && taken > bytes) break;
        ++count;
    }
    std::vector<std::pair<TextureRequest, LoadedPicture>> out(std::make_move_iterator(done_.begin()),
                                                              std::make_move_iterator(done_.begin() + count));
    done_.erase(done_.begin(), done_.begin() + count);
    return out;
}

std::optional<std::pair<TextureRequest, LoadedPicture>> TextureLoader::TakeNow(const std::string& path) {
    std::unique_lock lock(mutex_);
    const auto queued = std::find_if(queued_.begin(), queued_.end(), [&](const auto& r) { return r.path == path; });
    if (queued != queued_.end()) {
        TextureRequest request = std::move(*queued);
        queued_.erase(queued);
        lock.unlock();
        // Decoding without the lock lets the worker carry on with other requests meanwhile.
        LoadedPicture picture = load_(request);
        return std::make_pair(std::move(request), std::move(picture));
    }
    finished_.wait(lock, [&] { return !working_ || working_->path != path || dropWorking_; });
    const auto done = std::find_if(done_.begin(), done_.end(), [&](const auto& d) { return d.first.path == path; });
    if (done == done_.end()) return std::nullopt;
    auto out = std::move(*done);
    done_.erase(done);
    return out;
}

void TextureLoader::Cancel() {
    const std::lock_guard lock(mutex_);
    queued_.clear();
    done_.clear();
    dropWorking_ = working_.has_value();
}

void TextureLoader::Await() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return queued_.empty() && !working_; });
}

bool TextureLoader::Busy() const {
    const std::lock_guard lock(mutex_);
    return !queued_.empty() || working_ || !done_.empty();
}

void TextureLoader::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queued_.empty(); });
        if (stop_) return;
        working_ = std::move(queued_.front());
        queued_.pop_front();
        dropWorking_ = false;
        lock.unlock();
        // Reading working_ unlocked holds because Run() alone assigns or resets it; other threads
        // just look at it under the mutex.
        LoadedPicture picture = load_(*working_);
        lock.lock();
        if (!dropWorking_) done_.emplace_back(std::move(*working_), std::move(picture));
        working_.reset();
        dropWorking_ = false;
        finished_.notify_all();
    }
}

}  // namespace orv
