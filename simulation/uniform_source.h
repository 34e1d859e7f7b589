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

// The source the draws use: the process-wide generator, seeded once per
// process from std::random_device and never reseeded, unless a substitute is
// in place. Like the controls that draw from it, it belongs to the UI thread.
UniformSource &uniform_source();

// Puts a substitute in place of the process-wide generator for as long as it
// lives (tests use it to script draws); the previous source comes back after.
class ScopedUniformSource
{
public:
    explicit ScopedUniformSource(UniformSource &substitute);
    ~ScopedUniformSource();
    ScopedUniformSource(const ScopedUniformSource &) = delete;
    ScopedUniformSource &operator=(const ScopedUniformSource &) = delete;

private:
    UniformSource *previous;
};

} // namespace ballrun
