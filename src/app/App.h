#pragma once
#include "app/CommandLine.h"

// Runs the game as the options ask; returns the process exit code
// (0 success, 1 a scripted expectation failed, 2 bad command line, content or script).
int runApp(const Options& options);
