#pragma once
// Damaged copies of good inputs, the same on every run: bit flips, boundary
// values written over 8-, 16- and 32-bit fields, truncations, splices of two
// inputs, and bytes inserted or removed.

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace fuzzing {

// A small generator of our own, so the sequence never depends on the
// standard library's distributions.
class Prng {
public:
    explicit Prng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Uniform in 0 .. n - 1 (0 for n <= 0).
    int64_t below(int64_t n);

private:
    uint64_t state_;
};

// count mutations of the seeds (each made from one or two of them), the
// same for the same seeds, count and seed.
QList<QByteArray> Mutations(const QList<QByteArray>& seeds, int count, uint64_t seed);

} // namespace fuzzing
