/*
 * Turns a list of arguments into run options in one left-to-right pass, then checks the rules that
 * join two options. A bad value or an unknown option ends the pass at once with the reason in the
 * result's error. Options read before it stay set, so a caller has to look at the error before the
 * options. A later repeat of an option with a value replaces the earlier one. The help text is
 * written apart from the parser, so a new option has to be added to both.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Engine {

namespace {
// Takes the whole text or fails: from_chars stops at the first character it cannot use, so "12abc"
// leaves ptr short of end and is refused. Blanks or a plus sign in front fail too, as does a
// number too large for T.
template <class T> bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end;
}

// For "540x960" the x is at 3, giving "540" and "960"; in "540x960x2" the second part is "960x2"
// and fails. The numbers are written before the range is checked, so width and height may hold
// refused values after a false.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 64 &&
           height >= 64 && width <= 8192 && height <= 8192;
}
} // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    AppOptions& o = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Steps i past the value, so the loop does not read it as an option. Whatever comes next
        // is taken, dashes or not, which is how "--frames -1" reaches the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            result.helpRequested = true;
        } else if (flag == "--version") {
            result.versionRequested = true;
        } else if (flag == "--headless") {
            o.headless = true;
            o.clockAheadOfWall = true;
        } else if (flag == "--offline") {
            o.offline = true;
        } else if (flag == "--frames") {
            std::int64_t frames = 0;
            if (!value(text) || !ParseNumber(text, frames) || frames < 0)
                return result.error = "--frames takes a whole number of frames, 0 or more", result;
            o.frames = frames;
        } else if (flag == "--seconds") {
            double seconds = 0;
            // from_chars reads "inf" and "nan" as doubles, hence the finite test.
            if (!value(text) || !ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0)
                return result.error = "--seconds takes a number of seconds, 0 or more", result;
            o.seconds = seconds;
        } else if (flag == "--seed") {
            std::uint64_t seed = 0;
            // As seed is unsigned, from_chars refuses a minus sign.
            if (!value(text) || !ParseNumber(text, seed))
                return result.error = "--seed takes a whole number, 0 or more", result;
            o.seed = seed;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty())
                return result.error = "--data-dir takes a directory", result;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--input") {
            if (!value(o.inputScript) || o.inputScript.empty())
                return result.error = "--input takes an input script file", result;
        } else if (flag == "--size") {
            if (!value(text) || !ParseSize(text, o.width, o.height))
                return result.error = "--size takes WIDTHxHEIGHT in pixels, each 64 to 8192", result;
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty())
                return result.error = "--screenshot takes a PNG file name", result;
        } else if (flag == "--unthrottled") {
            o.unthrottled = true;
        } else if (flag == "--stats") {
            o.stats = true;
        } else if (flag == "--time-ui") {
            o.timeUI = true;
        } else if (flag == "--resolution-scale") {
            float scale = 0;
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too.
            if (!value(text) || !ParseNumber(text, scale) || !(scale >= 0.25f && scale <= 1))
                return result.error = "--resolution-scale takes a fraction of the window, 0.25 to 1", result;
            o.resolutionScale = scale;
        } else {
            return result.error = "unknown option '" + flag + "'", result;
        }
    }
    // Checked after the loop because options come in any order. Testing !o.frames first keeps an
    // unset value from being dereferenced; "--frames 0" passes its own check but is refused here.
    if (!o.screenshot.empty() && (o.headless || !o.frames || *o.frames < 1))
        result.error = "--screenshot needs a window and --frames N of 1 or more";
    if (o.timeUI && !o.stats) result.error = "--time-ui needs --stats, which prints what it measures";
    return result;
}

std::string Usage(const std::string& program) {
    std::ostringstream out;
    // The default size repeats the initial values in AppOptions and has to change with them.
    out << "Usage: " << program << " [options]\n"
        << "  --headless         run without a window, as fast as possible, at a fixed frame time\n"
        << "  --frames N         stop after N frames\n"
        << "  --seconds S        stop after S seconds of game time\n"
        << "  --data-dir DIR     keep the save file and preferences in DIR\n"
        << "  --seed N           seed the random generator, for repeatable runs\n"
        << "  --input FILE       play the touches and keys of a JSON input script\n"
        << "  --autoplay         let the bot play the levels, as a player would\n"
        << "  --size WxH         screen size in pixels (default 540x960)\n"
        << "  --offline          behave as if no network were reachable\n"
        << "  --screenshot FILE  with --frames: write the last frame shown as a PNG file\n"
        << "  --unthrottled      no vsync and no frame-rate wait (for measuring)\n"
        << "  --stats            print frame timings when a windowed run ends\n"
        << "  --time-ui          with --stats: time the UI pass from an idle GPU, one frame in 8\n"
        << "                     (the waits slow the run a little, so frame rates are measured without)\n"
        << "  --resolution-scale F  draw the 3D picture at F (0.25 to 1) of the window's size\n"
        << "                     instead of the size the frame times choose\n"
        << "  --version          print the version and stop\n"
        << "  --help             show this text\n";
    return out.str();
}

} // namespace Engine
