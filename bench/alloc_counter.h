#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations made through operator new by this program so far. The benchmark binary replaces the
/// global allocation functions to count them; take the difference around the measured loop.
std::uint64_t AllocCount();

}  // namespace bench
