#pragma once
// Vectors whose resize leaves new elements uninitialised, for buffers that are written whole
// straight after: zeroing a picture's worth of ids first would cost as much as a pass over it.
#include <memory>
#include <vector>

template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };

    DefaultInitAllocator() = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U> &) noexcept
    {
    }

    // Constructed without a value: left as it is.
    template <class U>
    void construct(U *place) noexcept
    {
        ::new (static_cast<void *>(place)) U;
    }
    template <class U, class... Args>
    void construct(U *place, Args &&...args)
    {
        ::new (static_cast<void *>(place)) U(std::forward<Args>(args)...);
    }
};

template <class T>
using UnfilledVector = std::vector<T, DefaultInitAllocator<T>>;
