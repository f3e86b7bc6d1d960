#include "bench/bench_support.h"

#include <ctime>

namespace bench {

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string FullBoardSheet(int fullLines) {
    std::string text = "{\"excel\":[";
    for (int line = 0; line < 13; ++line) {
        if (line) text += ',';
        text += '{';
        for (int col = 0; line < fullLines && col < 11; ++col) {
            if (col) text += ',';
            const int type = (line + col) % 7 == 0 ? 2 + (line + col) % 4 : 1;
            text += "\"" + std::to_string(col + 1) + "\":\"" + std::to_string(type) + ";" +
                    std::to_string(5000 + line * 11 + col) + "\"";
        }
        text += '}';
    }
    return text + "]}";
}

}  // namespace bench
