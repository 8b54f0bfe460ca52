#pragma once
// Misbehaving on purpose, for tests of the application against backends that stall, hang up, fail or talk
// nonsense.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace httplib {
struct Response;
}

namespace rondix::services {

// stall: answers after a minute; cut: hangs up halfway through the answer; fail: 500; garbage: 200 with
// random bytes. The hostile ones answer 200 with what a client must bound: wide: a JSON object of 5 million
// members (60 MB, gzipped); long: a length of 2 GiB, streamed for as long as the client reads; gzip-bomb: 1 MB of gzip
// that inflates to 1 GiB; zip-bomb: a 1 MB archive of 48 entries that unpack to 1.1 GiB; slow-rate: an
// archive of 48 WAV samples recorded at 1 Hz.
enum class Fault { Stall, Cut, Fail, Garbage, Wide, Long, GzipBomb, ZipBomb, SlowRate };
// "stall", "cut", "fail", "garbage", "wide", "long", "gzip-bomb", "zip-bomb", "slow-rate"; raises ArgumentError
// for anything else.
Fault ParseFault(std::string_view name);

// Each key is a path prefix, or a whole path when it ends in "$".
using FaultTable = std::vector<std::pair<std::string, Fault>>;
// The fault for a path: the longest key that matches wins.
std::optional<Fault> FaultFor(const FaultTable& faults, std::string_view path);
// Makes the answer of a hostile fault, once for the server's life (a few seconds for the bombs), so that its
// first request is answered at once.
void Prepare(Fault fault);
// Answers as the fault says; a stall holds the calling request thread for its minute.
void Misbehave(Fault fault, httplib::Response& response);

}  // namespace rondix::services
