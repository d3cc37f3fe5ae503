/*
 * Cuts a caption text into sentences and finds the one that belongs to a playback time. The
 * constructor fills two vectors in step, the lines and the running character totals, so one index
 * serves both. LineAt turns the time into a position on that total and searches for the line
 * covering it.
 */
#include "app/audio/CaptionTrack.h"

#include <algorithm>

namespace orv {
namespace {

// UTF-8 characters, so Korean and English lines are timed alike.
std::size_t Characters(std::string_view text) {
    // Skips UTF-8 continuation bytes (10xxxxxx), so a three-byte Hangul syllable counts as one.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The result is a view into the argument, and is empty when there is only white space.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool SentenceEnd(char c) { return c == '.' || c == '?' || c == '!'; }

}  // namespace

CaptionTrack::CaptionTrack(std::string_view text) {
    std::size_t start = 0, total = 0;
    // Runs one step past the last character, so that a tail without a closing mark still becomes a
    // line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // A mark inside a word or number does not cut: "3.5" stays whole, and "Wait... what" is
        // cut after the third dot.
        const bool end = i == text.size() ||
                         (SentenceEnd(text[i]) && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n'));
        if (!end) continue;
        const std::string_view line = Trimmed(text.substr(start, std::min(i + 1, text.size()) - start));
        start = i + 1;
        // Text that ends with a mark leaves an empty piece on the last pass.
        if (line.empty()) continue;
        total += Characters(line);
        lines_.emplace_back(line);
        ends_.push_back(total);
    }
}

const std::string& CaptionTrack::LineAt(double seconds, double length) const {
    static const std::string kNone;
    if (lines_.empty()) return kNone;
    if (!(length > 0)) return lines_.front();
    // With "Hi. Hello there." the totals are 3 and 15. In a 10 second clip, 1 s gives 1.5 and the
    // first line; 2 s gives exactly 3, which already belongs to the second. At 10 s no total is
    // greater, so the index is held to the last line.
    const double reached = std::clamp(seconds / length, 0.0, 1.0) * static_cast<double>(ends_.back());
    const auto line = std::upper_bound(ends_.begin(), ends_.end(), reached,
                                       [](double value, std::size_t end) { return value < static_cast<double>(end); });
    return lines_[std::min<std::size_t>(static_cast<std::size_t>(line - ends_.begin()), lines_.size() - 1)];
}

std::string CaptionTrack::CaptionPathOf(std::string_view clipPath) {
    constexpr std::string_view kVoice = "Audio/Voice/", kExtension = ".ogg";
    if (!clipPath.starts_with(kVoice) || !clipPath.ends_with(kExtension)) return {};
    // The prefix has no dot and the extension starts with one, so they cannot overlap and the
    // length cannot wrap below zero.
    const std::string_view rest = clipPath.substr(kVoice.size(), clipPath.size() - kVoice.size() - kExtension.size());
    return "Captions/" + std::string(rest) + ".txt";
}

}  // namespace orv
