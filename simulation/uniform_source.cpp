// SPDX-License-Identifier: MIT
#include "uniform_source.h"

#include <random>

namespace ballrun {

namespace {

class MersenneSource final : public UniformSource
{
public:
    explicit MersenneSource(std::uint64_t seed) : engine(seed) {}

    // 24 bits scaled by 2^-24: every value is a float exactly, and the
    // largest is 1 - 2^-24. One 64-bit output serves two values, its top and
    // its next 24 bits.
    float next_uniform() override
    {
        if (bits_left < 24) {
            bits = engine();
            bits_left = 48;
        }
        const auto value = static_cast<std::uint32_t>(bits >> 40);
        bits <<= 24;
        bits_left -= 24;
        return static_cast<float>(value) * 0x1p-24f;
    }

private:
    std::mt19937_64 engine;
    std::uint64_t bits = 0;
    int bits_left = 0;
};

std::uint64_t random_seed()
{
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
}

} // namespace

UniformSource &process_uniform_source()
{
    static MersenneSource generator(random_seed());
    return generator;
}

std::unique_ptr<UniformSource> make_seeded_source(std::uint64_t seed)
{
    return std::make_unique<MersenneSource>(seed);
}

} // namespace ballrun
