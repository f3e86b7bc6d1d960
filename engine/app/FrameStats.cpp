/*
 * Reduces the recorded frame lengths, kept in seconds, to millisecond figures and a frame rate,
 * and writes them as JSON.
 */
#include "engine/app/FrameStats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numeric>

namespace engine {
namespace {

// The nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
    // Ranks count from 1: of 10 values, p = 0.5 gives rank 5 (index 4) and p = 0.99 gives
    // ceil(9.9) = 10, the largest. The clamp stops a rank of 0 from wrapping around in the
    // subtraction; sorted must not be empty.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.frames = static_cast<int>(mSeconds.size());
    if (mSeconds.empty()) return s;
    s.firstFrameMs = mSeconds.front() * 1e3;
    std::vector<double> rest(mSeconds.begin() + 1, mSeconds.end());
    // With a single frame the percentiles and the rate stay 0, and Percentile is not handed an
    // empty list.
    if (rest.empty()) return s;
    const double total = std::accumulate(rest.begin(), rest.end(), 0.0);
    std::sort(rest.begin(), rest.end());
    s.p50Ms = Percentile(rest, 0.5) * 1e3;
    s.p99Ms = Percentile(rest, 0.99) * 1e3;
    s.maxMs = rest.back() * 1e3;
    s.fps = total > 0.0 ? static_cast<double>(rest.size()) / total : 0.0;
    return s;
}

std::string FrameStats::WriteJson(const std::filesystem::path& file) const {
    const Summary s = Summarise();
    const nlohmann::json json = {{"frames", s.frames}, {"first_frame_ms", s.firstFrameMs},
                                 {"p50_ms", s.p50Ms},  {"p99_ms", s.p99Ms},
                                 {"max_ms", s.maxMs},  {"fps", s.fps}};
    std::ofstream out(file);
    if (!out) return std::strerror(errno);
    out << json.dump(2) << '\n';
    // Flushing here brings out a late write error that the stream's destructor would swallow.
    if (!out.flush()) return "write failed";
    return {};
}

}  // namespace engine
