#pragma once
// What the processor the program runs on can do, asked once.

// True on x86-64 when the processor has AVX2 and the operating system saves the 256-bit
// registers across task switches; false on every other target.
bool CpuHasAvx2();
