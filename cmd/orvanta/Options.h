#pragma once
// The orvanta command line.

#include <optional>
#include <string>
#include <vector>

namespace orv {

struct Options {
    bool headless = false;          // no window: offscreen rendering
    int frames = -1;                // stop after this many frames; -1: run until closed
    float dt = -1.0f;               // fixed frame time in seconds; -1: real time
    int width = 1280;               // window or offscreen frame size in pixels
    int height = 720;
    float fixedStep = -1.0f;        // length of the fixed physics step in seconds; -1: the world's default
    std::string script;             // timed input events (JSON)
    int screenshotEvery = 0;        // frames between screenshots; 0: none
    std::string screenshotDir = "screenshots";
    std::string log;                // append the log to this file; empty: the run's own log file
    bool verbose = false;           // the console shows every log line, not only warnings and errors
    std::string language;           // "Korean" or "English": stored as the preference before start
    std::string camera;             // camera source: synthetic, device:N, a video or a folder
    std::string content;            // content folder; empty: the built-in one
    std::string scene = "Intro";    // first scene
    unsigned seed = 1;
    // Walk the app's screens (Tour.h) and end: --tour, or --headless with none of --frames,
    // --script, --scene and --screenshot-every. Preferences stay in memory (a first launch)
    // and --lang names the language the tour chooses.
    bool tour = false;
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace orv
