#pragma once

// One mil (a thousandth of an inch) in metres.
inline constexpr double kMil = 0.0254 / 1000.0;
