// Where a program's start spends its time. With the environment variable
// CLASSLIB_START_TRACE naming a file, each mark appends a line to it: the
// milliseconds since the process was created, and what was reached. The
// first mark comes before the program's static constructors run. Without
// the variable a mark costs the test of a flag.
#pragma once

#include <string>

namespace classlib {

bool StartTracing();
void StartMark(const char* what, const std::string& detail = {});

}  // namespace classlib
