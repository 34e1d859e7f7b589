// SPDX-License-Identifier: MIT
#include "uniform_source.h"

#include <cstdint>
#include <random>

namespace ballrun {

namespace {

class ProcessGenerator final : public UniformSource
{
public:
    ProcessGenerator() : engine(seed()) {}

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
    static std::uint64_t seed()
    {
        std::random_device device;
        return (std::uint64_t{device()} << 32) | device();
    }

    std::mt19937_64 engine;
    std::uint64_t bits = 0;
    int bits_left = 0;
};

} // namespace

UniformSource &process_uniform_source()
{
    static ProcessGenerator generator;
    return generator;
}

} // namespace ballrun
