// The diagnostics are compiled into this program from their sources rather
// than by linking `rt_host`: that library carries the frame runner and the
// interpreter floor with it, and the diagnostics need neither.
#include "runtime/host/diag.cpp"
#include "runtime/host/tier2.cpp"
