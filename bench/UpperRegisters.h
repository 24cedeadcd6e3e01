#pragma once
// The state of the upper halves of the vector registers, set before a measured call. AVX code
// that returns without vzeroupper leaves them dirty, and some processors then make every SSE write
// wait for the one before; vzeroupper clears them. Both are measured, so that no figure depends on
// what ran before it.

// True where the two functions below do their work: x86-64 with AVX, built by GCC or Clang.
bool CanSetUpperRegisters();

// Writes a whole 256-bit register and returns without vzeroupper: the upper halves are dirty.
void DirtyUpperRegisters();

// vzeroupper: the upper halves are clean.
void CleanUpperRegisters();
