#pragma once
// Decodes pictures for the texture cache on a worker thread, one at a time in request order, so
// pictures a scene will show soon are ready before it shows them. The main thread queues
// requests, takes the finished pictures when it has time to upload them, and can take over a
// request it needs at once: decoded by itself when the worker has not begun it, awaited when it
// has. Await() blocks until nothing is queued or in work (tests, and a renderer that must show
// everything now).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"

namespace orv {

// What of a picture its texture may leave out. A sprite draws its rectangle's kept part alone;
// pictures shown any other way (UI, meshes) are whole.
enum class TextureCut : std::uint8_t { Whole, TransparentBorder };

struct TextureRequest {
    std::string path;
    Vec2 drawn{0, 0};  // screen pixels it is drawn at; (0, 0): the file's full size
    TextureCut cut = TextureCut::Whole;
};

// A picture ready for its texture: halved to the drawn size, its transparent border cut when
// asked. `image` is empty when the file did not load.
struct LoadedPicture {
    std::optional<Image> image;
    int width = 0;     // the file's own size, in pixels
    int height = 0;
    int halvings = 0;  // how often `image` was halved from that size
    Rect kept{};       // the part of the picture `image` holds, in the picture's UVs; empty: all
};

class TextureLoader {
public:
    // Runs on the worker; must be safe to call from any thread.
    using Load = std::function<LoadedPicture(const TextureRequest&)>;

    explicit TextureLoader(Load load);
    ~TextureLoader();  // finishes the picture in work, drops the rest
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    void Queue(TextureRequest request);
    // Whether a request for `path` is queued, in work or finished and not yet taken.
    bool Has(const std::string& path) const;
    // The finished pictures, in the order they were requested, at most `bytes` of pixels (but
    // at least one picture when any is finished).
    std::vector<std::pair<TextureRequest, LoadedPicture>> TakeFinished(std::size_t bytes);
    // The request for `path` and its picture, now: a queued one is taken off the queue and
    // decoded on the calling thread, one in work is waited for. Empty when there is none.
    std::optional<std::pair<TextureRequest, LoadedPicture>> TakeNow(const std::string& path);
    // Drops every queued and finished request; the one in work is dropped when it finishes.
    void Cancel();
    // Blocks until nothing is queued or in work.
    void Await();
    // Requests queued, in work or finished and not yet taken.
    bool Busy() const;

private:
    void Run();

    Load load_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a request was queued, or the loader ends
    std::condition_variable finished_;  // the request in work is done
    std::deque<TextureRequest> queued_;
    std::optional<TextureRequest> working_;
    bool dropWorking_ = false;
    std::vector<std::pair<TextureRequest, LoadedPicture>> done_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace orv
