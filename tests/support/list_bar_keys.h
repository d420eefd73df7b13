#pragma once

// The list-bar keys of the windows that several test files open.

inline constexpr char kVuvezOverKey[] = "Signal-VuvezOver";
inline constexpr char kAnalyserKey[] = "Circuit-Vadadurode V-Ivavudizid";
