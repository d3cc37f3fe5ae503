#pragma once
// A narration's caption as timed lines: the text is cut at the ends of its sentences, and each
// sentence shows for a share of the clip's length in proportion to its number of characters (the
// voice speaks at a steady rate), so the line on screen follows the voice.

#include <string>
#include <string_view>
#include <vector>

namespace orv {

class CaptionTrack {
public:
    // A caption file holds at most this many bytes (the longest is 354); a longer one is
    // refused by name and not shown.
    static constexpr std::size_t kMaxTextBytes = 4096;

    CaptionTrack() = default;
    explicit CaptionTrack(std::string_view text);

    bool empty() const { return lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }
    // The line spoken at `seconds` into a clip of `length` seconds (the last one past the end);
    // empty for an empty track.
    const std::string& LineAt(double seconds, double length) const;

    // The caption file of a narration clip: "Audio/Voice/<language>/<name>.ogg" has
    // "Captions/<language>/<name>.txt"; empty for any other clip.
    static std::string CaptionPathOf(std::string_view clipPath);

private:
    std::vector<std::string> lines_;
    std::vector<std::size_t> ends_;  // cumulative characters up to the end of each line
};

}  // namespace orv
