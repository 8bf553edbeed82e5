// Results of the last evaluation, read by the results panel, the result log and the graphs.
#pragma once

inline double ErrorPercent = 0; // errors per 100 gross keystrokes
inline double NetSpeed = 0;     // net keystrokes per minute
