/*
 * Carries blocks from the thread that calls Push to a raw file, through a FIFO that a writer
 * thread empties. Start has the writer running before it arms pushing, and Stop disarms before it
 * ends the writer, so blocks already in the FIFO are still drained. The file is closed only once
 * the writer has been joined.
 */
#include "host/sound/CaptureRecorder.h"

#include "host/core/Log.h"

#include <chrono>
#include <vector>

namespace host::sound {

CaptureRecorder::CaptureRecorder(size_t fifoFrames) : _fifo(fifoFrames * 2) {}

CaptureRecorder::~CaptureRecorder() {
  if (_writer.joinable()) Stop();
}

bool CaptureRecorder::Start(const std::filesystem::path& path) {
  if (_writer.joinable()) Stop();
  _frames = 0;
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) {
    log::Warn("cannot create the capture file {}", path.string());
    return false;
  }
  _path = path;
  _failed = false;
  _overruns = 0;
  _fifo.Clear();
  _stopWriter = false;
  _writer = std::thread([this] { Drain(); });
  // Arming comes last, so no block is pushed while the FIFO is being cleared.
  _armed.store(true);
  return true;
}

std::string CaptureRecorder::Stop() {
  if (!_writer.joinable()) return {};
  // The audio thread checks `_armed` inside `_writing`: once both read false, no push is under way and
  // none will start, so the FIFO holds the whole take.
  _armed.store(false);
  while (_writing.load()) std::this_thread::yield();
  _stopWriter = true;
  _writer.join();
  bool ok = !_failed;
  if (std::fflush(_file) != 0) ok = false;
  if (std::fclose(_file) != 0) ok = false;
  _file = nullptr;
  if (_overruns.load() > 0) log::Warn("capture dropped {} blocks: the disk did not keep up", _overruns.load());
  if (!ok) {
    log::Warn("the capture could not be written in full to {}", _path.string());
    return {};
  }
  return _path.string();
}

void CaptureRecorder::Push(const float* interleaved, int frames) {
  _writing.store(true);
  if (_armed.load()) {
    _frames.fetch_add(frames, std::memory_order_relaxed);
    if (!_fifo.Write(interleaved, static_cast<size_t>(frames) * 2)) _overruns.fetch_add(1);
  }
  _writing.store(false);
}

void CaptureRecorder::Drain() {
  std::vector<float> piece(8192 * 2);
  while (true) {
    // Read the flag before the FIFO: if it was set and the read then finds nothing, no more can
    // come. Checked afterwards, a block pushed between the empty read and the stop would be left
    // behind.
    bool last = _stopWriter.load();
    size_t n = _fifo.Read(piece.data(), piece.size());
    if (n > 0) {
      // After one failed write the loop goes on emptying the FIFO but writes nothing more.
      if (!_failed && std::fwrite(piece.data(), sizeof(float), n, _file) != n) _failed = true;
      continue;
    }
    if (last) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace host::sound
