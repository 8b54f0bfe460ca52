/*
 * Hands FFmpeg's messages to the host log: RouteCodecLog installs Forward once per process, and
 * Forward then runs on whichever thread FFmpeg logs from.
 */
#include "host/media/MediaLog.h"

#include "host/core/Log.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <mutex>
#include <string>

namespace host::media {
namespace {

void Forward(void* avcl, int level, const char* format, va_list args) {
  if (level > AV_LOG_WARNING) return;
  // FFmpeg keeps here whether the next piece starts a new line; one per thread, so messages of
  // parallel decoders do not disturb each other's prefixes.
  thread_local int printPrefix = 1;
  char line[1024];
  av_log_format_line2(avcl, level, format, args, line, sizeof line, &printPrefix);
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) return;
  if (level <= AV_LOG_ERROR)
    log::Warn("codec: {}", text);
  else
    log::Debug("codec: {}", text);
}

}  // namespace

void RouteCodecLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_WARNING);
    av_log_set_callback(Forward);
  });
}

}  // namespace host::media
