// SPDX-License-Identifier: MIT
#pragma once

#include "draw.h"
#include "uniform_source.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace ballrun::testing {

// A seeded 64-bit generator with the same 24-bit scaling as the process-wide
// one, for repeatable statistics.
class SeededSource final : public UniformSource
{
public:
    explicit SeededSource(std::uint64_t seed) : engine(seed) {}
    float next_uniform() override
    {
        return static_cast<float>(static_cast<std::uint32_t>(engine() >> 40)) * 0x1p-24f;
    }

private:
    std::mt19937_64 engine;
};

// Hands out the scripted values first, then seeded ones.
class ScriptedSource final : public UniformSource
{
public:
    explicit ScriptedSource(std::vector<float> script = {}) : values(std::move(script)) {}

    void append(const std::vector<float> &more) { values.insert(values.end(), more.begin(), more.end()); }
    float next_uniform() override { return next < values.size() ? values[next++] : after_script.next_uniform(); }
    std::size_t used() const { return next; }

private:
    std::vector<float> values;
    std::size_t next = 0;
    SeededSource after_script{20261213};
};

// The six uniform values that make draw_numbers pick exactly these numbers,
// in this order. Each value aims at the middle of its number's range.
inline std::vector<float> uniforms_for_draw(const std::array<int, 6> &numbers)
{
    std::vector<int> left(49);
    for (int n = 1; n <= 49; ++n)
        left[n - 1] = n;
    std::vector<float> uniforms;
    for (int number : numbers) {
        const auto index = std::find(left.begin(), left.end(), number) - left.begin();
        const double length = 2.0 * static_cast<double>(left.size());
        const bool largest = index + 1 == static_cast<long>(left.size());
        const double target_r = largest ? length - 2.25 : 2.0 * static_cast<double>(index);
        uniforms.push_back(static_cast<float>(target_r / (length - 2)));
        left.erase(left.begin() + index);
    }
    return uniforms;
}

} // namespace ballrun::testing
