#pragma once
// The engine log: every line goes into an in-memory ring that tests and the app's frame
// summary read, and to the log file when one is set; stderr shows the lines of the echo level
// and above (unless muted). The app's debug lines are part of its
// behaviour, so Info() writes the text exactly as given, with no prefix.
//
// A line repeated word for word is written to stderr and the log file once; its repeats are
// counted, written again at 10, 100, 1000, ... times as "<line> [N times so far]", and in
// all by WriteRepeatCounts() ("<line> [N times in all]"). The ring keeps every line.

#include <cstddef>
#include <deque>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <typename... Parts>
    static void Info(const Parts&... parts) { Write(LogLevel::Info, Join(parts...)); }
    template <typename... Parts>
    static void Warning(const Parts&... parts) { Write(LogLevel::Warning, Join(parts...)); }
    template <typename... Parts>
    static void Error(const Parts&... parts) { Write(LogLevel::Error, Join(parts...)); }

    static void Write(LogLevel level, std::string text);

    // Snapshot of the ring, oldest first. Thread-safe.
    static std::vector<LogLine> Lines();
    static std::vector<std::string> Texts(LogLevel level);
    static bool Contains(std::string_view text);
    static std::size_t Count(LogLevel level);
    static void Clear();

    // Writes the count of each line repeated since it was last written, and forgets them.
    static void WriteRepeatCounts();
    // Lines whose repeats are counted; the earliest is forgotten (its count written) beyond it.
    static constexpr std::size_t kRememberedLines = 256;

    // Stderr echo is on by default; tests mute it to keep their output readable.
    static void SetEcho(bool echo);
    // The least level stderr shows (default Info: every line). The app shows warnings and
    // errors on its console and keeps its debug lines for the log file.
    static void SetEchoLevel(LogLevel least);
    // Also append every line to this file (empty path: none).
    static void SetFile(const std::string& path);

    static constexpr std::size_t kRingSize = 4096;

private:
    template <typename... Parts>
    static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

}  // namespace orv
