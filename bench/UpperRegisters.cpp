#include "UpperRegisters.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)

bool CanSetUpperRegisters()
{
    static const bool avx = (__builtin_cpu_init(), __builtin_cpu_supports("avx") != 0);
    return avx;
}

// The instructions are written out, so that the compiler, which does not look inside them, adds
// no vzeroupper of its own; and the functions are calls of their own, never folded into a
// caller's code.
__attribute__((noinline)) void DirtyUpperRegisters()
{
    asm volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
}

__attribute__((noinline)) void CleanUpperRegisters()
{
    asm volatile("vzeroupper");
}

#else

bool CanSetUpperRegisters()
{
    return false;
}

void DirtyUpperRegisters() {}

void CleanUpperRegisters() {}

#endif
