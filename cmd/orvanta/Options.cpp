/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * text. The pass stops at the first bad argument and returns its message without options, so a
 * caller gets either a complete result or an error, not a half-filled one. The two number helpers
 * accept a text only when the whole of it is a number. Whether the run becomes a tour is settled
 * after the pass, because it depends on which other options were present.
 */
#include "cmd/orvanta/Options.h"

#include <charconv>
#include <cmath>

#include "engine/core/Time.h"

namespace orv {
namespace {

// The help text and the --fixed-step error spell this bound out as 0.001, so a changed constant
// stops the build until both are reworded.
static_assert(Time::kMinimumFixedDeltaTime == 0.001f, "the --fixed-step message names the shortest step");

// from_chars skips no blanks, takes no leading '+' and reports overflow as an error; the end check
// then refuses trailing text such as "12x". In that case `out` has already been set to 12, so
// callers must not use it after false.
bool ToInt(const std::string& text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// stof throws on text without a number and on overflow, and both become false here. It also reads
// "inf" and "nan", which the isfinite test turns away.
bool ToFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

// The defaults quoted here, such as 1280x720, screenshots and Intro, repeat the initialisers in
// Options by hand, so change both together.
const char* Usage() {
    return "usage: orvanta [options]\n"
           "  --headless              no window; render offscreen\n"
           "  --frames N              stop after N frames\n"
           "  --dt SECONDS            fixed frame time\n"
           "  --fixed-step SECONDS    length of the fixed physics step, 0.001 to 1 (default 0.02)\n"
           "  --size WIDTHxHEIGHT     window or offscreen frame size (default 1280x720)\n"
           "  --script FILE           timed input events (JSON)\n"
           "  --screenshot-every N    write a screenshot every N frames\n"
           "  --screenshot-dir DIR    where screenshots go (default: screenshots)\n"
           "  --log FILE              append the log to FILE (default: a new orvanta.log in the\n"
           "                          cache folder, ~/.cache/orvanta-world, on every start)\n"
           "  --verbose               show every log line on the console, not only warnings\n"
           "                          and errors\n"
           "  --lang Korean|English   store the language preference before start\n"
           "  --camera SOURCE         synthetic, device:N, a video file or an image folder\n"
           "  --content DIR           the content folder\n"
           "  --scene NAME            the first scene (default: Intro)\n"
           "  --seed N                random seed\n"
           "  --tour                  walk through every screen, screenshot each, then end\n"
           "                          (the default of --headless without --frames, --script,\n"
           "                          --scene or --screenshot-every; --lang picks its language)\n";
}

// `args` must not include the program's own name: every entry is matched as an option, and an
// unmatched one is an error.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool runShaped = false;  // an option that says what the run does instead of the tour
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves `i`
        // past it so that the loop does not read it as an option. At the end of the list it
        // returns false and leaves `out` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--tour") {
            o.tour = true;
        } else if (arg == "--frames") {
            runShaped = true;
            if (!value(v) || !ToInt(v, o.frames) || o.frames < 0) return {std::nullopt, "--frames needs a count >= 0"};
        } else if (arg == "--dt") {
            if (!value(v) || !ToFloat(v, o.dt) || o.dt <= 0.0f || o.dt > 1.0f)
                return {std::nullopt, "--dt needs seconds in (0, 1]"};
        } else if (arg == "--fixed-step") {
            if (!value(v) || !ToFloat(v, o.fixedStep) || !(o.fixedStep >= Time::kMinimumFixedDeltaTime) || o.fixedStep > 1.0f)
                return {std::nullopt, "--fixed-step needs seconds in [0.001, 1]"};
        } else if (arg == "--size") {
            // A missing value and a missing 'x' both end as npos. For "1280x720" x is 4, giving
            // 1280 and 720; "1280x720x2" fails because ToInt refuses "720x2".
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ToInt(v.substr(0, x), o.width) || !ToInt(v.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
                return {std::nullopt, "--size needs WIDTHxHEIGHT, each 64 to 8192"};
        } else if (arg == "--script") {
            runShaped = true;
            if (!value(o.script)) return {std::nullopt, "--script needs a file"};
        } else if (arg == "--screenshot-every") {
            runShaped = true;
            if (!value(v) || !ToInt(v, o.screenshotEvery) || o.screenshotEvery < 1)
                return {std::nullopt, "--screenshot-every needs a count >= 1"};
        } else if (arg == "--screenshot-dir") {
            if (!value(o.screenshotDir)) return {std::nullopt, "--screenshot-dir needs a folder"};
        } else if (arg == "--log") {
            if (!value(o.log)) return {std::nullopt, "--log needs a file"};
        } else if (arg == "--lang") {
            if (!value(o.language) || (o.language != "Korean" && o.language != "English"))
                return {std::nullopt, "--lang needs Korean or English"};
        } else if (arg == "--camera") {
            if (!value(o.camera)) return {std::nullopt, "--camera needs a source"};
        } else if (arg == "--content") {
            if (!value(o.content)) return {std::nullopt, "--content needs a folder"};
        } else if (arg == "--scene") {
            runShaped = true;
            if (!value(o.scene) || o.scene.empty()) return {std::nullopt, "--scene needs a name"};
        } else if (arg == "--seed") {
            int seed = 0;
            // Read as an int, so the largest seed is 2147483647 and the cast to unsigned loses
            // nothing.
            if (!value(v) || !ToInt(v, seed) || seed < 0) return {std::nullopt, "--seed needs a number >= 0"};
            o.seed = static_cast<unsigned>(seed);
        } else {
            return {std::nullopt, "unknown option '" + arg + "'"};
        }
    }
    // Tested after the loop so that the order of options does not matter: "--headless --seed 3"
    // tours, "--frames 100 --headless" does not. An explicit --tour stays set beside the
    // run-shaping options.
    if (o.headless && !runShaped) o.tour = true;
    return {o, {}};
}

}  // namespace orv
