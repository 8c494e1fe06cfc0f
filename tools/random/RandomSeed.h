#pragma once

namespace Veltro::Tools {

// Seeds for the generators.
class RandomSeed {
public:
    // Four bytes of the cryptographic source as a little-endian signed int.
    static int Crypto();
    // The UTC time in 100 ns ticks, halves combined by exclusive or.
    static int Time();
    // Millisecond tick count exclusive-or the hash of a fresh random 128-bit id.
    static int Guid();
};

}  // namespace Veltro::Tools
