#pragma once
// Small zip archives made in the test, so that a test can hold exactly the entries that show a fault.
#include <cstdint>
#include <string>
#include <vector>

namespace rondix::test {

// Writes stored (uncompressed) archives by hand, so that tests can hold names and attributes that no careful
// archiver would write.
class ZipBuilder {
 public:
  ZipBuilder& Add(std::string name, std::string data, uint32_t mode = 0100644) {
    _entries.push_back({std::move(name), std::move(data), mode});
    return *this;
  }
  std::string Bytes() const {
    std::string out, central;
    for (const auto& e : _entries) {
      uint32_t crc = Crc(e.data);
      uint32_t offset = static_cast<uint32_t>(out.size());
      U32(out, 0x04034b50), U16(out, 20), U16(out, 0), U16(out, 0), U16(out, 0), U16(out, 0x21);
      U32(out, crc), U32(out, e.data.size()), U32(out, e.data.size()), U16(out, e.name.size()), U16(out, 0);
      out += e.name + e.data;
      U32(central, 0x02014b50), U16(central, (3 << 8) | 20), U16(central, 20), U16(central, 0), U16(central, 0);
      U16(central, 0), U16(central, 0x21), U32(central, crc), U32(central, e.data.size()), U32(central, e.data.size());
      U16(central, e.name.size()), U16(central, 0), U16(central, 0), U16(central, 0), U16(central, 0);
      U32(central, e.mode << 16), U32(central, offset);
      central += e.name;
    }
    uint32_t start = static_cast<uint32_t>(out.size());
    out += central;
    U32(out, 0x06054b50), U16(out, 0), U16(out, 0), U16(out, _entries.size()), U16(out, _entries.size());
    U32(out, central.size()), U32(out, start), U16(out, 0);
    return out;
  }

 private:
  struct Entry {
    std::string name, data;
    uint32_t mode;
  };
  static void U16(std::string& s, size_t v) { s += {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)}; }
  static void U32(std::string& s, size_t v) { U16(s, v & 0xffff), U16(s, (v >> 16) & 0xffff); }
  static uint32_t Crc(const std::string& data) {
    uint32_t crc = 0xffffffff;
    for (unsigned char c : data) {
      crc ^= c;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
  }
  std::vector<Entry> _entries;
};

}  // namespace rondix::test
