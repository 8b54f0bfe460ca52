#include "services/Faults.h"

#include "host/core/Errors.h"
#include "services/Router.h"

#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace rondix::services {
namespace {

void PutLittleEndian(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// `count` bytes of `fill`, deflated: raw (a zip entry's data) or with the gzip wrapper.
std::string Deflated(char fill, uint64_t count, bool gzip) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, gzip ? 15 + 16 : -15, 9, Z_DEFAULT_STRATEGY);
  std::string block(1 << 20, fill), out, chunk(1 << 16, '\0');
  for (uint64_t left = count; left > 0 || z.avail_in > 0;) {
    if (z.avail_in == 0) {
      const uint64_t take = std::min<uint64_t>(left, block.size());
      z.next_in = reinterpret_cast<Bytef*>(block.data());
      z.avail_in = static_cast<uInt>(take);
      left -= take;
    }
    do {
      z.next_out = reinterpret_cast<Bytef*>(chunk.data());
      z.avail_out = static_cast<uInt>(chunk.size());
      deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      out.append(chunk.data(), chunk.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return out;
}

std::string Gzipped(const std::string& text) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

struct ZipEntry {
  std::string name;
  std::string data;  // as stored
  uint32_t crc = 0;
  uint64_t size = 0;  // unpacked
  bool deflated = false;
};

// A zip archive of the entries, without the 64-bit extensions: every size here fits in 32 bits.
std::string Zip(const std::vector<ZipEntry>& entries) {
  std::string out, directory;
  for (const ZipEntry& e : entries) {
    const uint64_t offset = out.size();
    auto common = [&](std::string& to) {
      PutLittleEndian(to, 20, 2);                  // version needed
      PutLittleEndian(to, 0, 2);                   // flags
      PutLittleEndian(to, e.deflated ? 8 : 0, 2);  // method
      PutLittleEndian(to, 0, 4);                   // time and date
      PutLittleEndian(to, e.crc, 4);
      PutLittleEndian(to, e.data.size(), 4);
      PutLittleEndian(to, e.size, 4);
      PutLittleEndian(to, e.name.size(), 2);
      PutLittleEndian(to, 0, 2);  // extra
    };
    PutLittleEndian(out, 0x04034b50, 4);
    common(out);
    out += e.name;
    out += e.data;
    PutLittleEndian(directory, 0x02014b50, 4);
    PutLittleEndian(directory, 20, 2);  // made by
    common(directory);
    PutLittleEndian(directory, 0, 2 + 2 + 2 + 4);  // comment, disk, internal and external attributes
    PutLittleEndian(directory, offset, 4);
    directory += e.name;
  }
  const uint64_t directoryAt = out.size();
  out += directory;
  PutLittleEndian(out, 0x06054b50, 4);
  PutLittleEndian(out, 0, 4);  // disks
  PutLittleEndian(out, entries.size(), 2);
  PutLittleEndian(out, entries.size(), 2);
  PutLittleEndian(out, directory.size(), 4);
  PutLittleEndian(out, directoryAt, 4);
  PutLittleEndian(out, 0, 2);  // comment
  return out;
}

// Pads 36 to 83, as a pack names its samples.
std::string SampleName(int pad, std::string_view what) { return std::to_string(36 + pad) + "_" + std::string(what); }

// Gzipped as a server would send it (13 MB), which also spares the server compressing 60 MB for each request.
const std::string& WideObject() {
  static const std::string bytes = [] {
    std::string text = "{";
    text.reserve(66u << 20);
    for (int i = 0; i < 5'000'000; ++i) {
      if (i > 0) text += ',';
      text += "\"m";
      text += std::to_string(i);
      text += "\":0";
    }
    text += "}";
    return Gzipped(text);
  }();
  return bytes;
}

const std::string& GzipBomb() {
  static const std::string bytes = Deflated(' ', uint64_t{1} << 30, true);
  return bytes;
}

const std::string& ZipBomb() {
  static const std::string bytes = [] {
    constexpr uint64_t EntryBytes = uint64_t{24} << 20;
    std::string zeros(EntryBytes, '\0');
    ZipEntry entry{.name = {},
                   .data = Deflated('\0', EntryBytes, false),
                   .crc = static_cast<uint32_t>(
                       crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()))),
                   .size = EntryBytes,
                   .deflated = true};
    std::vector<ZipEntry> entries;
    for (int pad = 0; pad < 48; ++pad) {
      entry.name = SampleName(pad, "bomb.wav");
      entries.push_back(entry);
    }
    return Zip(entries);
  }();
  return bytes;
}

// Ten frames of 16-bit mono at 1 Hz: ten seconds that a client resampling to its own rate would blow up.
const std::string& SlowRatePack() {
  static const std::string bytes = [] {
    constexpr uint32_t Rate = 1, Frames = 10;
    std::string wav = "RIFF";
    PutLittleEndian(wav, 36 + Frames * 2, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, Rate, 4);
    PutLittleEndian(wav, Rate * 2, 4);
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, Frames * 2, 4);
    for (uint32_t i = 0; i < Frames; ++i) PutLittleEndian(wav, i % 2 ? 0x4000 : 0xc000, 2);
    const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(wav.data()), wav.size()));
    std::vector<ZipEntry> entries;
    entries.reserve(48);
    for (int pad = 0; pad < 48; ++pad)
      entries.push_back(
          {.name = SampleName(pad, "slow.wav"), .data = wav, .crc = crc, .size = wav.size(), .deflated = false});
    return Zip(entries);
  }();
  return bytes;
}

}  // namespace

Fault ParseFault(std::string_view name) {
  constexpr std::pair<std::string_view, Fault> Names[] = {
      {"stall", Fault::Stall},        {"cut", Fault::Cut},          {"fail", Fault::Fail},
      {"garbage", Fault::Garbage},    {"wide", Fault::Wide},        {"long", Fault::Long},
      {"gzip-bomb", Fault::GzipBomb}, {"zip-bomb", Fault::ZipBomb}, {"slow-rate", Fault::SlowRate}};
  for (auto [text, fault] : Names)
    if (text == name) return fault;
  throw host::ArgumentError("unknown fault '" + std::string(name) +
                            "' (stall, cut, fail, garbage, wide, long, gzip-bomb, zip-bomb or slow-rate)");
}

std::optional<Fault> FaultFor(const FaultTable& faults, std::string_view path) {
  std::optional<Fault> found;
  size_t best = 0;
  for (const auto& [key, fault] : faults) {
    const bool exact = !key.empty() && key.back() == '$';
    const std::string_view k = exact ? std::string_view(key).substr(0, key.size() - 1) : std::string_view(key);
    const bool match = exact ? path == k : path.starts_with(k);
    if (match && k.size() >= best) best = k.size(), found = fault;
  }
  return found;
}

void Prepare(Fault fault) {
  switch (fault) {
    case Fault::Wide:
      WideObject();
      return;
    case Fault::GzipBomb:
      GzipBomb();
      return;
    case Fault::ZipBomb:
      ZipBomb();
      return;
    case Fault::SlowRate:
      SlowRatePack();
      return;
    default:
      return;
  }
}

void Misbehave(Fault fault, httplib::Response& response) {
  switch (fault) {
    case Fault::Stall:
      std::this_thread::sleep_for(std::chrono::seconds(60));
      Reject(response, 503, "stalled");
      return;
    case Fault::Fail:
      Reject(response, 500, "failing on purpose");
      return;
    case Fault::Garbage: {
      std::string noise(512, '\0');
      for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
      response.status = 200;
      response.set_content(noise, "application/json");
      return;
    }
    case Fault::Cut:
      // Promises more than it sends, then stops: the client sees the connection end mid-answer.
      response.status = 200;
      response.set_content_provider(1 << 20, "application/octet-stream",
                                    [](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset > 0) return false;
                                      sink.write("{\"partial\":", 11);
                                      return true;
                                    });
      return;
    case Fault::Wide:
      response.status = 200;
      response.set_header("Content-Encoding", "gzip");
      response.set_content(WideObject(), "application/octet-stream");
      return;
    case Fault::Long:
      // Spaces for as long as the client reads; its own bound must end the answer long before the length.
      response.status = 200;
      response.set_content_provider(size_t{2} << 30, "application/octet-stream",
                                    [](size_t, size_t length, httplib::DataSink& sink) {
                                      static const std::string spaces(1 << 16, ' ');
                                      return sink.write(spaces.data(), std::min(length, spaces.size()));
                                    });
      return;
    case Fault::GzipBomb:
      // Sent as opaque bytes, so that the server's own compression leaves them as they are, as for a wide
      // object.
      response.status = 200;
      response.set_header("Content-Encoding", "gzip");
      response.set_content(GzipBomb(), "application/octet-stream");
      return;
    case Fault::ZipBomb:
      response.status = 200;
      response.set_content(ZipBomb(), "application/zip");
      return;
    case Fault::SlowRate:
      response.status = 200;
      response.set_content(SlowRatePack(), "application/zip");
      return;
  }
}

}  // namespace rondix::services
