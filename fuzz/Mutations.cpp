#include "Mutations.h"

#include <array>

namespace fuzzing {

uint64_t Prng::next()
{
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int64_t Prng::below(int64_t n) { return n <= 0 ? 0 : int64_t(next() % uint64_t(n)); }

namespace {

// Values that sit on the edges of counts, sizes and coordinates.
constexpr std::array<uint32_t, 16> kBoundary32 = {
    0u,         1u,          2u,          0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x7FFFu,     0x8000u,
    0xFFFFu,    0x10000u,    100u,        101u,        8192u,       8193u,       0x40000000u, 0xFFFFFFFEu};
constexpr std::array<uint8_t, 8> kBoundary8 = {0, 1, 0x7F, 0x80, 0xFF, 100, 101, 91};

void put(QByteArray& b, int64_t at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes && at + i < b.size(); ++i)
        b[qsizetype(at + i)] = char((value >> (8 * i)) & 0xFF);
}

QByteArray mutateOnce(QByteArray b, const QByteArray& other, Prng& r)
{
    const int64_t n = b.size();
    switch (r.below(7)) {
    case 0:  // a few bit flips
        if (n > 0)
            for (int64_t k = 1 + r.below(4); k > 0; --k) {
                const int64_t at = r.below(n);
                b[qsizetype(at)] = char(uchar(b[qsizetype(at)]) ^ (1u << r.below(8)));
            }
        break;
    case 1:  // a boundary value over a 32-bit field
        if (n > 0)
            put(b, r.below(n), kBoundary32[size_t(r.below(kBoundary32.size()))], 4);
        break;
    case 2:  // a boundary value over a 16-bit field or a byte
        if (n > 0) {
            if (r.below(2))
                put(b, r.below(n), kBoundary32[size_t(r.below(kBoundary32.size()))], 2);
            else
                put(b, r.below(n), kBoundary8[size_t(r.below(kBoundary8.size()))], 1);
        }
        break;
    case 3:  // cut short
        b.truncate(qsizetype(r.below(n + 1)));
        break;
    case 4: {  // the head of this input and the tail of the other
        const int64_t cut = r.below(n + 1);
        const int64_t from = r.below(other.size() + 1);
        b = b.left(qsizetype(cut)) + other.mid(qsizetype(from));
        break;
    }
    case 5: {  // bytes inserted
        const int64_t at = r.below(n + 1);
        QByteArray bytes(qsizetype(1 + r.below(16)), '\0');
        for (auto& c : bytes)
            c = char(r.below(256));
        b.insert(qsizetype(at), bytes);
        break;
    }
    default:  // bytes removed
        if (n > 0) {
            const int64_t at = r.below(n);
            b.remove(qsizetype(at), qsizetype(1 + r.below(std::min<int64_t>(16, n - at))));
        }
        break;
    }
    return b;
}

} // namespace

QList<QByteArray> Mutations(const QList<QByteArray>& seeds, int count, uint64_t seed)
{
    QList<QByteArray> out;
    if (seeds.isEmpty())
        return out;
    Prng r(seed);
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        QByteArray b = seeds[qsizetype(r.below(seeds.size()))];
        const QByteArray& other = seeds[qsizetype(r.below(seeds.size()))];
        // Mostly one change, so that most inputs get past the first checks
        // and damage one field deep inside; sometimes a few on top.
        for (int64_t k = r.below(4) == 0 ? 1 + r.below(3) : 1; k > 0; --k)
            b = mutateOnce(std::move(b), other, r);
        out << b;
    }
    return out;
}

} // namespace fuzzing
