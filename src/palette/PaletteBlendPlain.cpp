// The plain build of the palette map's blend, for any processor of the target, and the choice of
// build.
#include "palette/PaletteBlend.h"

#include "palette/PaletteBlendLoop.h"

void BlendPaletteRowPlain(const PaletteBlendRow &row)
{
    BlendPaletteRowLoop(row);
}

PaletteBlendFunction PaletteBlendFor(SimdBuild build)
{
#ifdef ORVEL_AVX2_BUILD
    if (build == SimdBuild::Avx2 && SimdBuildAvailable(SimdBuild::Avx2))
        return BlendPaletteRowAvx2;
#else
    (void)build;
#endif
    return BlendPaletteRowPlain;
}
