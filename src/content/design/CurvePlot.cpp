/*
 * Draws win rates per level as an SVG chart, built by appending markup to one string. CurvePlotSvg
 * makes a Frame that maps levels and percentages to picture coordinates, then passes it with the
 * string to the helpers that draw the band, the grid and the series; the legend places itself in
 * the right margin. SVG paints in document order, so the order of these calls decides what lies on
 * top.
 */
#include "content/design/CurvePlot.h"

#include "content/design/DifficultyCurve.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace Kestro::Content {

namespace {

constexpr double kWidth = 960, kHeight = 420;
constexpr double kLeft = 56, kRight = 150, kTop = 40, kBottom = 48;

struct Frame {
    int levels;
    // Level 1 falls on the left edge of the plot (56) and the last level on the right edge (810).
    // The span is at least 1, so a single level does not divide by zero.
    double X(double level) const {
        const double span = std::max(1, levels - 1);
        return kLeft + (level - 1) / span * (kWidth - kLeft - kRight);
    }
    // SVG's y grows downwards, so the percentage is flipped: 100 gives 40, 50 gives 206 and 0
    // gives 372.
    static double Y(double percent) { return kTop + (100 - percent) / 100 * (kHeight - kTop - kBottom); }
};

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The trailing space separates the pairs, so points can simply be joined into a list.
std::string Point(double x, double y) {
    return Number(x) + "," + Number(y) + " ";
}

const char* ColourOf(std::string_view player, std::size_t index) {
    if (player == "human") return "#1f5fbf";
    if (player == "novice") return "#e07b00";
    if (player == "expert") return "#2a9d3a";
    if (player == "straight") return "#7a7a7a";
    static constexpr std::array<const char*, 3> kOthers = {"#b03060", "#6040a0", "#008080"};
    // The index is the place among all series, named ones included: a player at index 4 takes
    // colour 4 % 3 = 1. Series and Legend must pass the same index for their colours to match.
    return kOthers[index % kOthers.size()];
}

void Grid(std::string& svg, const Frame& frame) {
    for (int percent = 0; percent <= 100; percent += 20) {
        const std::string y = Number(Frame::Y(percent));
        svg += "<line x1='" + Number(kLeft) + "' x2='" + Number(kWidth - kRight) + "' y1='" + y + "' y2='" +
               y + "' stroke='#dddddd'/>\n";
        svg += "<text x='" + Number(kLeft - 8) + "' y='" + y + "' dy='4' text-anchor='end'>" +
               std::to_string(percent) + " %</text>\n";
    }
    const int step = frame.levels > 40 ? 10 : 5;
    // The shorter first step brings the labels onto round numbers: 1, 5, 10, 15 with a step of 5,
    // or 1, 10, 20 with a step of 10.
    for (int level = 1; level <= frame.levels; level += level == 1 ? step - 1 : step)
        svg += "<text x='" + Number(frame.X(level)) + "' y='" + Number(kHeight - kBottom + 18) +
               "' text-anchor='middle'>" + std::to_string(level) + "</text>\n";
    svg += "<text x='" + Number((kLeft + kWidth - kRight) / 2) + "' y='" + Number(kHeight - 8) +
           "' text-anchor='middle'>level</text>\n";
}

// The target band, its centre line and a mark under every breather.
void Targets(std::string& svg, const Frame& frame, int tolerance) {
    std::string upper, lower, centre;
    for (int level = 1; level <= frame.levels; ++level) {
        const double target = CurveAt(level).targetPercent;
        upper += Point(frame.X(level), Frame::Y(std::min(100.0, target + tolerance)));
        // Prepended, so the lower edge runs from the last level back to the first and closes the
        // polygon behind the upper edge. The limits keep the band within 0 to 100 %.
        lower = Point(frame.X(level), Frame::Y(std::max(0.0, target - tolerance))) + lower;
        centre += Point(frame.X(level), Frame::Y(target));
    }
    svg += "<polygon points='" + upper + lower + "' fill='#cfe3ff' stroke='none'/>\n";
    svg += "<polyline points='" + centre + "' fill='none' stroke='#8fb4e8' stroke-dasharray='4 3'/>\n";
    // Each mark is a small triangle whose tip points down, two units above the 0 % line.
    for (int level = 1; level <= frame.levels; ++level)
        if (CurveAt(level).breather)
            svg += "<path d='M" + Point(frame.X(level), kHeight - kBottom - 2) +
                   "l-4,-8 h8 z' fill='#3fae6a'/>\n";
}

void Series(std::string& svg, const Frame& frame, const CurveSeries& series, std::size_t index) {
    const char* colour = ColourOf(series.player, index);
    std::string line;
    for (std::size_t i = 0; i < series.winRates.size() && static_cast<int>(i) < frame.levels; ++i) {
        // A level without a rate gets no dot, and the line runs straight from the level before it
        // to the one after.
        if (!series.winRates[i]) continue;
        const double x = frame.X(static_cast<double>(i + 1)), y = Frame::Y(*series.winRates[i] * 100);
        line += Point(x, y);
        svg += "<circle cx='" + Number(x) + "' cy='" + Number(y) + "' r='2.2' fill='" + colour + "'/>\n";
    }
    svg += "<polyline points='" + line + "' fill='none' stroke='" + colour + "' stroke-width='1.6'/>\n";
}

void Legend(std::string& svg, const std::vector<CurveSeries>& series, int tolerance) {
    double y = kTop + 6;
    const std::string x = Number(kWidth - kRight + 16);
    // Callers build the mark from y before the call, so mark and label share a row; only then does
    // y move down 22 for the next.
    auto row = [&](const std::string& mark, const std::string& label) {
        svg += mark + "<text x='" + Number(kWidth - kRight + 40) + "' y='" + Number(y + 4) + "'>" + label +
               "</text>\n";
        y += 22;
    };
    for (std::size_t i = 0; i < series.size(); ++i)
        row("<line x1='" + x + "' x2='" + Number(kWidth - kRight + 34) + "' y1='" + Number(y) + "' y2='" +
                Number(y) + "' stroke='" + ColourOf(series[i].player, i) + "' stroke-width='3'/>",
            series[i].player);
    row("<rect x='" + x + "' y='" + Number(y - 6) + "' width='18' height='12' fill='#cfe3ff'/>",
        "target &#177;" + std::to_string(tolerance));
    row("<path d='M" + Point(kWidth - kRight + 25, y + 5) + "l-4,-8 h8 z' fill='#3fae6a'/>", "breather");
}

} // namespace

std::string CurvePlotSvg(const std::vector<CurveSeries>& series, int levelCount, int tolerancePercent) {
    // A count of zero or less still draws a chart of one level.
    const Frame frame{std::max(1, levelCount)};
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + Number(kWidth) + "' height='" +
                      Number(kHeight) + "' viewBox='0 0 " + Number(kWidth) + " " + Number(kHeight) +
                      "' font-family='sans-serif' font-size='12'>\n"
                      "<rect width='100%' height='100%' fill='white'/>\n"
                      "<text x='" +
                      Number(kLeft) + "' y='22' font-size='15'>Share of runs won, level by level</text>\n";
    // The filled band goes first, or it would hide the grid lines and the series.
    Targets(svg, frame, tolerancePercent);
    Grid(svg, frame);
    for (std::size_t i = 0; i < series.size(); ++i)
        Series(svg, frame, series[i], i);
    Legend(svg, series, tolerancePercent);
    svg += "</svg>\n";
    return svg;
}

} // namespace Kestro::Content
