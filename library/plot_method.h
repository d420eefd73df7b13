#pragma once

// How a graph draws its curves, and the numbers the analyser's settings keep
// for it. The graphs take the method; only the settings hold numbers, and the
// two kinds of graph number "line and points" differently. Then what a window
// asks of a graph, and the graphs' numbers for that.
namespace rafton {

// Lines through the points, the points alone, or both.
enum class PlotMethod { Line, Points, LineAndPoints };

namespace detail {

struct PlotMethodCodes {
  int line;
  int points;
  int lineAndPoints;
};

constexpr int CodeOf(PlotMethod method, const PlotMethodCodes& codes) {
  switch (method) {
    case PlotMethod::Points: return codes.points;
    case PlotMethod::LineAndPoints: return codes.lineAndPoints;
    case PlotMethod::Line: break;
  }
  return codes.line;
}

// A number that is no code of the graph draws lines.
constexpr PlotMethod MethodOf(int code, const PlotMethodCodes& codes) {
  if (code == codes.points) return PlotMethod::Points;
  if (code == codes.lineAndPoints) return PlotMethod::LineAndPoints;
  return PlotMethod::Line;
}

inline constexpr PlotMethodCodes kRectCodes{0, 1, 8};
inline constexpr PlotMethodCodes kSmithCodes{0, 1, 2};

}  // namespace detail

// The rectangular graph's numbers: 0 line, 1 points, 8 line and points.
constexpr int RectPlotCode(PlotMethod method) { return detail::CodeOf(method, detail::kRectCodes); }
constexpr PlotMethod PlotMethodOfRectCode(int code) { return detail::MethodOf(code, detail::kRectCodes); }

// The Smith, circle and polar charts' numbers: 0 lines, 1 points, 2 lines and
// points.
constexpr int SmithPlotCode(PlotMethod method) { return detail::CodeOf(method, detail::kSmithCodes); }
constexpr PlotMethod PlotMethodOfSmithCode(int code) { return detail::MethodOf(code, detail::kSmithCodes); }

// What a window asks of a graph: draw it (for the Smith chart, the end of a
// set-up), show it full screen, or undo the last zoom. Both kinds of graph
// take the same numbers for it: 0, 4 and 19.
enum class GraphCommand { Draw, FullScreen, UndoZoom };

constexpr int GraphCommandCode(GraphCommand command) {
  switch (command) {
    case GraphCommand::FullScreen: return 4;
    case GraphCommand::UndoZoom: return 19;
    case GraphCommand::Draw: break;
  }
  return 0;
}

}  // namespace rafton
