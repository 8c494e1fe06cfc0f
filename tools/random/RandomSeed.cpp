/*
 * Makes int seeds from the random device, the wall clock, or the steady clock mixed with random
 * bits. Crypto and Guid share one device, opened on first use.
 */
#include "tools/random/RandomSeed.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>

namespace Veltro::Tools {
namespace {

std::random_device& CryptoSource() {
    static std::random_device device;
    return device;
}

}  // namespace

int RandomSeed::Crypto() {
    const std::uint32_t bytes = CryptoSource()();
    // Values with the top bit set come out negative.
    return static_cast<int>(bytes);
}

int RandomSeed::Time() {
    using namespace std::chrono;
    const auto ticks = static_cast<std::uint64_t>(
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100);
    // Folding in the high half lets all 64 bits affect the seed.
    return static_cast<int>(static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32));
}

int RandomSeed::Guid() {
    using namespace std::chrono;
    const auto ms = static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    std::uint64_t id[2] = {(static_cast<std::uint64_t>(CryptoSource()()) << 32) | CryptoSource()(),
                           (static_cast<std::uint64_t>(CryptoSource()()) << 32) | CryptoSource()()};
    // The shift keeps two equal halves from cancelling each other out to zero.
    const std::size_t hash = std::hash<std::uint64_t>{}(id[0]) ^ (std::hash<std::uint64_t>{}(id[1]) << 1);
    return static_cast<int>(ms ^ static_cast<std::uint32_t>(hash));
}

}  // namespace Veltro::Tools
