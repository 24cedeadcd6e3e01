#pragma once
// The builds of the hot pixel loops. Each loop is compiled twice: a plain build for any processor
// of the target, and on x86-64 an AVX2 build that runs only where the processor has AVX2. The
// AVX2 build writes whole 256-bit registers with VEX-encoded instructions, so its speed does not
// depend on what earlier code left in the upper halves of the vector registers: a plain SSE loop
// entered with those halves dirty (after AVX code that returned without vzeroupper) runs several
// times slower on some processors.

enum class SimdBuild { Plain, Avx2 };

// Whether this program holds the build and this processor can run it. The plain build always.
bool SimdBuildAvailable(SimdBuild build);

// The build the hot loops run: the one a ScopedSimdBuild set, else the AVX2 build where it is
// available, else the plain one.
SimdBuild ActiveSimdBuild();

// Makes the hot loops run build while it lives, so that tests and benchmarks can call each build
// through the program's own functions. A build that is not available is not taken: the loops then
// run the plain build. Not for use from several threads at once.
class ScopedSimdBuild {
public:
    explicit ScopedSimdBuild(SimdBuild build);
    ~ScopedSimdBuild();
    ScopedSimdBuild(const ScopedSimdBuild &) = delete;
    ScopedSimdBuild &operator=(const ScopedSimdBuild &) = delete;

private:
    int previous_;
};
