#pragma once
// Identifiers that must not repeat across installations, from the system's secure random source. Any thread.
#include <string>

namespace host::io {

// A version 4 UUID in its 36-character lower-case form. Raises IoError when no random source can be opened.
std::string RandomUuid();

}  // namespace host::io
