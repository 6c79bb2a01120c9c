/*
 * Prints a label to stderr, stamped with wall-clock seconds and microseconds.
 */
#pragma once
#include <cstdio>
#include <ctime>
#include <thread>
inline void WStamp(const char* what) {
  timespec ts; clock_gettime(CLOCK_REALTIME, &ts);
  std::fprintf(stderr, "STAMP %ld.%06ld %s\n", (long)ts.tv_sec, ts.tv_nsec/1000, what);
}
