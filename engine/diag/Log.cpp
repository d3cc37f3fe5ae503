/*
 * All log state sits in one object behind one mutex: the public methods take the lock, directly or
 * through Lines(), and the helpers that receive a LogState expect it to be held already. Write
 * looks a line up by level and text, prints a first occurrence through Emit and a due count
 * through EmitCount, then stores the line in the ring whatever was printed. The mutex is not
 * recursive, so the readers built on Lines() must not hold it when they call it.
 */
#include "engine/diag/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <utility>

namespace orv {
namespace {

struct Repeats {
    std::uint64_t seen = 0;     // times the line came
    std::uint64_t written = 0;  // `seen` when it was last written
};

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> ring;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::ofstream file;
    std::map<std::pair<LogLevel, std::string>, Repeats> repeats;
    // Iterators into `repeats`, which stay valid while other entries come and go. An entry must
    // leave both containers together, or an iterator here would dangle.
    std::deque<std::map<std::pair<LogLevel, std::string>, Repeats>::iterator> remembered;  // oldest first
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

void Emit(LogState& s, LogLevel level, const std::string& text) {
    if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    if (s.file.is_open()) s.file << Prefix(level) << text << '\n' << std::flush;
}

void EmitCount(LogState& s, const std::pair<LogLevel, std::string>& line, Repeats& repeats, const char* when) {
    if (repeats.seen == repeats.written) return;
    Emit(s, line.first, line.second + " [" + std::to_string(repeats.seen) + " times " + when + "]");
    repeats.written = repeats.seen;
}

// Divides out factors of ten: 1000 ends at 1 and passes, 20 ends at 2 and does not.
bool PowerOfTen(std::uint64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The key takes a copy of the text, which leaves `text` intact for the move into the ring
    // below.
    auto [it, first] = s.repeats.try_emplace({level, text});
    Repeats& repeats = it->second;
    ++repeats.seen;
    if (first) {
        Emit(s, level, text);
        repeats.written = 1;
        s.remembered.push_back(it);
        if (s.remembered.size() > kRememberedLines) {
            // The front is never the line just added. Age counts from a line's first appearance,
            // so a frequent line is dropped too, and its next occurrence is printed in full as
            // new.
            const auto oldest = s.remembered.front();
            s.remembered.pop_front();
            EmitCount(s, oldest->first, oldest->second, "in all");
            s.repeats.erase(oldest);
        }
    } else if (PowerOfTen(repeats.seen)) {
        EmitCount(s, it->first, repeats, "so far");
    }
    if (s.ring.size() == kRingSize) s.ring.pop_front();
    s.ring.push_back({level, std::move(text)});
}

void Log::WriteRepeatCounts() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& it : s.remembered) EmitCount(s, it->first, it->second, "in all");
    s.remembered.clear();
    s.repeats.clear();
}

std::vector<LogLine> Log::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.ring.begin(), s.ring.end()};
}

std::vector<std::string> Log::Texts(LogLevel level) {
    std::vector<std::string> texts;
    // Moves the texts out of the snapshot, not the ring.
    for (LogLine& line : Lines())
        if (line.level == level) texts.push_back(std::move(line.text));
    return texts;
}

bool Log::Contains(std::string_view text) {
    const auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

std::size_t Log::Count(LogLevel level) {
    const auto lines = Lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

// Repeat counts survive, so a line seen before is still treated as a repeat.
void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.ring.clear();
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetEchoLevel(LogLevel least) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echoLevel = least;
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // If opening fails the stream stays closed and Emit skips it.
    if (!path.empty()) s.file.open(path, std::ios::app);
}

}  // namespace orv
