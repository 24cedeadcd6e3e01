// The AVX2 build of the palette map's blend, written with the AVX2 intrinsics: compiled for AVX2,
// the plain loop loads every tile row twice and masks bytes that cannot be set, and takes half as
// long again. It runs only where the processor has AVX2, on x86, which keeps the alpha byte of a
// pixel last.
#ifndef __AVX2__
#error "This is the AVX2 build of a loop: the build must compile it with the AVX2 flag."
#endif

#include "palette/PaletteBlend.h"

#include <immintrin.h>

void BlendPaletteRowAvx2(const PaletteBlendRow &job)
{
    const PaletteBlendRow row = job;
    static_assert(kBlendCellRowBytes == sizeof(__m256i));
    const __m256i tileWeight = _mm256_set1_epi16(short(row.tileWeight));
    const __m256i by257 = _mm256_set1_epi16(257);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    for (int dy = 0; dy < kBlendCellSide; ++dy) {
        unsigned char *to = row.to + dy * row.toStride;
        const unsigned char *tile = row.tile + dy * row.tileStride;
        const int swatchRow = dy * kBlendCellRowBytes;
        for (int c = 0; c < row.columns;
             ++c, to += kBlendCellRowBytes, tile += kBlendCellRowBytes) {
            const std::uint16_t *swatch = row.weighedSwatch[c] + swatchRow;
            // The 32 bytes of the row as 16-bit words, in two halves of 16.
            const auto *tileHalves = reinterpret_cast<const __m128i *>(tile);
            __m256i low = _mm256_cvtepu8_epi16(_mm_loadu_si128(tileHalves));
            __m256i high = _mm256_cvtepu8_epi16(_mm_loadu_si128(tileHalves + 1));
            // x1 = tile * (255 - w) + swatch * w + 128, at most 65153: no word overflows.
            const auto *swatchHalves = reinterpret_cast<const __m256i *>(swatch);
            low = _mm256_add_epi16(_mm256_mullo_epi16(low, tileWeight),
                                   _mm256_loadu_si256(swatchHalves));
            high = _mm256_add_epi16(_mm256_mullo_epi16(high, tileWeight),
                                    _mm256_loadu_si256(swatchHalves + 1));
            // (x1 * 257) >> 16 is (x1 - 1) div 255, at most 255: packing loses nothing. The pack
            // works within each 128-bit lane; the permutation puts the lanes back in order.
            low = _mm256_mulhi_epu16(low, by257);
            high = _mm256_mulhi_epu16(high, by257);
            const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(to), _mm256_or_si256(bytes, opaque));
        }
    }
}
