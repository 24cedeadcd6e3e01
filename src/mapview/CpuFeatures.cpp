#include "mapview/CpuFeatures.h"

#if defined(_MSC_VER) && defined(_M_X64) && !defined(_M_ARM64EC)
#include <intrin.h>

namespace {

bool AskAvx2()
{
    int info[4];
    __cpuid(info, 0);
    if (info[0] < 7)
        return false;
    __cpuid(info, 1);
    constexpr int kOsXsave = 1 << 27, kAvx = 1 << 28;
    if ((info[2] & kOsXsave) == 0 || (info[2] & kAvx) == 0)
        return false;
    // The operating system must save both the SSE and the upper AVX halves of the registers.
    constexpr unsigned long long kXmmAndYmmState = 0x6;
    if ((_xgetbv(0) & kXmmAndYmmState) != kXmmAndYmmState)
        return false;
    __cpuidex(info, 7, 0);
    constexpr int kAvx2 = 1 << 5;
    return (info[1] & kAvx2) != 0;
}

} // namespace

#elif (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)

namespace {

// The compiler's runtime checks the operating system's register saving as well.
bool AskAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

} // namespace

#else

namespace {

bool AskAvx2()
{
    return false;
}

} // namespace

#endif

bool CpuHasAvx2()
{
    static const bool hasAvx2 = AskAvx2();
    return hasAvx2;
}
