// The AVX2 build of the palette map's blend: the same loop compiled for AVX2 (the build adds the
// flag to this file alone). It runs only where the processor has AVX2.
#include "palette/PaletteBlend.h"

#include "palette/PaletteBlendLoop.h"

void BlendPaletteRowAvx2(const PaletteBlendRow &row)
{
    BlendPaletteRowLoop(row);
}
