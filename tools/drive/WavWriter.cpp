/*
 * Turns float samples into a 16-bit PCM WAV file through one open FILE. The constructor writes a
 * header with zero sizes to reserve its 44 bytes, Write appends samples and counts frames, and
 * Close rewrites the header from that count. Until Close runs, directly or from the destructor,
 * the header's data size stays zero.
 */
#include "tools/drive/WavWriter.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

namespace rondix::drive {
namespace {

void Put16(uint8_t*& p, uint32_t v) {
  *p++ = v & 0xff;
  *p++ = (v >> 8) & 0xff;
}
void Put32(uint8_t*& p, uint32_t v) {
  Put16(p, v & 0xffff);
  Put16(p, v >> 16);
}
// A chunk's four-letter tag, without a terminator.
void PutTag(uint8_t*& p, std::string_view tag) { p = std::ranges::copy(tag, p).out; }

int16_t ToSample(float v) {
  if (!(v == v)) return 0;  // NaN is silence, not noise
  // Full scale maps to 32767 both ways: 0.5 becomes 16383.5 and rounds to 16384, and -1 becomes
  // -32767.
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& path, int rate, int channels)
    : _path(path), _rate(rate), _channels(channels) {
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) throw host::IoError("Cannot write " + path.string() + ": " + std::strerror(errno));
  WriteHeader();
}

WavWriter::~WavWriter() {
  try {
    // An exception must not leave a destructor, so a failure is only logged here; call Close first
    // to have it raised.
    Close();
  } catch (const std::exception& e) {
    host::log::Error("{}", e.what());
  }
}

void WavWriter::WriteHeader() {
  // Capped so that 36 more still fits in 32 bits. 48000 stereo frames give 192000 here and 192036
  // for the RIFF size.
  const uint32_t dataBytes = static_cast<uint32_t>(std::min<int64_t>(_frames * _channels * 2, 0xffffffffll - 36));
  std::array<uint8_t, 44> header{};
  uint8_t* p = header.data();
  PutTag(p, "RIFF");
  Put32(p, 36 + dataBytes);
  PutTag(p, "WAVE");
  PutTag(p, "fmt ");
  Put32(p, 16);
  Put16(p, 1);  // integer PCM
  Put16(p, _channels);
  Put32(p, _rate);
  Put32(p, _rate * _channels * 2);
  Put16(p, _channels * 2);
  Put16(p, 16);
  PutTag(p, "data");
  Put32(p, dataBytes);
  if (std::fseek(_file, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 1, header.size(), _file) != header.size())
    throw host::IoError("Cannot write " + _path.string());
}

void WavWriter::Write(const float* interleaved, int frames) {
  if (!_file) throw host::InvalidOperation("The WAV file is already closed");
  std::vector<uint8_t> bytes(static_cast<size_t>(frames) * _channels * 2);
  uint8_t* p = bytes.data();
  for (int i = 0; i < frames * _channels; ++i) Put16(p, static_cast<uint16_t>(ToSample(interleaved[i])));
  if (std::fwrite(bytes.data(), 1, bytes.size(), _file) != bytes.size())
    throw host::IoError("Cannot write " + _path.string() + ": " + std::strerror(errno));
  _frames += frames;
}

void WavWriter::Close() {
  if (!_file) return;
  std::exception_ptr failed;
  try {
    WriteHeader();
  } catch (...) {
    failed = std::current_exception();
  }
  // _file is cleared before fclose, so the destructor does not close it a second time when this
  // raises. A header error wins over an fclose error.
  std::FILE* file = std::exchange(_file, nullptr);
  if (std::fclose(file) != 0 && !failed)
    throw host::IoError("Cannot finish " + _path.string() + ": " + std::strerror(errno));
  if (failed) std::rethrow_exception(failed);
}

}  // namespace rondix::drive
