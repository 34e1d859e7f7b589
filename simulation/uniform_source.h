// SPDX-License-Identifier: MIT
#pragma once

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

} // namespace ballrun
