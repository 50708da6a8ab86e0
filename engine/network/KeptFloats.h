#pragma once

// A view's last received state where it is known to be one observed kind's
// N floats (a transform's 10, a rigidbody's 13): the floats alone, packed
// tight, with nothing to say which form they are in. A receiver that holds
// the states of many views of one kind side by side walks 40 bytes a
// transform, not a general kept state's cache line. It reads as a
// KeptState holding its kind's floats does, so the same receive takes
// either.

#include <cstddef>
#include <cstring>

namespace Orvex
{
template <size_t N>
struct KeptFloats
{
    static_assert(N > 0);

    // Always the kind's floats: never another form.
    template <size_t M>
    [[gnu::always_inline]] float* Floats()
    {
        static_assert(M == N, "a kind's kept floats are read as that kind");
        return values;
    }
    float* InPlace() { return values; }
    // N zeros, as a first update is read over.
    template <size_t M>
    float* ZeroFloats()
    {
        static_assert(M == N, "a kind's kept floats are read as that kind");
        std::memset(values, 0, sizeof values);
        return values;
    }

    float values[N] = {};
};

using KeptTransform = KeptFloats<10>;
using KeptRigidbody = KeptFloats<13>;
static_assert(sizeof(KeptTransform) == 40 && sizeof(KeptRigidbody) == 52);

} // namespace Orvex
