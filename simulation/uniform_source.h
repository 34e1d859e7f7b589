// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

namespace ballrun {

// A source of uniform single-precision values u with 0 <= u < 1 and at most
// 24 significant bits.
class UniformSource
{
public:
    virtual ~UniformSource() = default;
    virtual float next_uniform() = 0;
};

// The process-wide generator that the controls draw from: created and
// seeded from std::random_device on first use, never reseeded. Like the
// controls that draw from it, it belongs to the UI thread.
UniformSource &process_uniform_source();

// A generator of its own, seeded with seed: two made with the same seed give
// the same values in the same order. The sequence is part of the library's
// promise within a major version: std::mt19937_64 seeded with seed, each
// 64-bit output giving two values, its top 24 bits and its next 24 bits,
// each scaled by 2^-24.
std::unique_ptr<UniformSource> make_seeded_source(std::uint64_t seed);

} // namespace ballrun
