/*
 * Draws sixteen random bytes from libsodium, fixes the version and variant bits, and prints them
 * as hexadecimal.
 */
#include "host/io/RandomId.h"

#include "host/core/Errors.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <cstdint>

namespace host::io {

std::string RandomUuid() {
  // Calling this each time is fine: sodium_init returns 1 when it already ran, and only a negative
  // result is a failure.
  if (sodium_init() < 0) throw IoError("The secure random source cannot be opened");
  std::array<uint8_t, 16> b{};
  randombytes_buf(b.data(), b.size());
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // the standard variant
  return fmt::format(
      "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}", b[0],
      b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

}  // namespace host::io
