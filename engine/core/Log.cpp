/*
 * Sends each log line to stderr, an optional file and a bounded in-memory ring, all held in one
 * shared state behind one mutex. Queries copy the ring under the lock and then search the copy
 * without it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace orv {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> ring;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::ofstream file;
};

LogState& State() {
    // Created on first use, so logging also works from the constructors of other static objects.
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

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The echo switch and level limit only stderr; the file and the ring receive every line.
    if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    // Flushed per line, so lines already written are not left in the stream's buffer if the
    // program crashes.
    if (s.file.is_open()) s.file << Prefix(level) << text << '\n' << std::flush;
    if (s.ring.size() == kRingSize) s.ring.pop_front();
    // The text is moved only here, after both outputs have read it.
    s.ring.push_back({level, std::move(text)});
}

std::vector<LogLine> Log::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.ring.begin(), s.ring.end()};
}

std::vector<std::string> Log::Texts(LogLevel level) {
    std::vector<std::string> texts;
    // Lines takes the mutex, which is not recursive, so callers must not hold it. Moving the texts
    // out empties only the copy.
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
    // The old file is closed first, so an empty path just stops file logging. A new one is
    // appended to.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

}  // namespace orv
