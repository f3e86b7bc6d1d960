#pragma once

#include <string>

namespace bench {

/// CPU seconds this thread has used: a loaded machine's other work does not count.
double ThreadSeconds();

/// A level sheet of fullLines full lines of squares with a triangle here and there, numbered high enough
/// that none breaks during a benchmark, then open rows down to the launch line.
std::string FullBoardSheet(int fullLines);

}  // namespace bench
