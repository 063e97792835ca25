#pragma once
// The stand-in for the DirectX setup library's version query. It is a shared
// library of its own, so a program that links it cannot be loaded without it.
#include <cstdint>

extern "C" {
// Writes the version value and the revision value; nonzero on success.
// This system reports version 0x00040009 (major 4, minor 9: what installers
// read as DirectX 9) and revision 904, since everything a DirectX 9 check
// guards is provided natively here. With DXSETUP_FAIL=1 in the environment
// the query fails and writes nothing.
__attribute__((visibility("default"))) int dxsetup_getversion(std::uint32_t* version, std::uint32_t* revision);
}
