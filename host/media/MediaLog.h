#pragma once
// FFmpeg writes to stderr unless told otherwise; every entry point of this folder routes it into our log.

namespace host::media {

// Idempotent and thread-safe. Errors land as warnings, warnings as debug lines, the rest is dropped.
void RouteCodecLog();

}  // namespace host::media
