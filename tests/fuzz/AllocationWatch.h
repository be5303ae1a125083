#pragma once
// The largest single allocation since the last reset, for the replay test's
// allocation limit. Under AddressSanitizer the sanitizer keeps the limit
// instead (max_allocation_size_mb), and Available() is false.

#include <cstddef>

namespace allocwatch {

bool Available();
void Reset();
std::size_t Largest();

} // namespace allocwatch
