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
// random bytes.
enum class Fault { Stall, Cut, Fail, Garbage };
// "stall", "cut", "fail", "garbage"; raises ArgumentError for anything else.
Fault ParseFault(std::string_view name);

// Each key is a path prefix, or a whole path when it ends in "$".
using FaultTable = std::vector<std::pair<std::string, Fault>>;
// The fault for a path: the longest key that matches wins.
std::optional<Fault> FaultFor(const FaultTable& faults, std::string_view path);
// Answers as the fault says; a stall holds the calling request thread for its minute.
void Misbehave(Fault fault, httplib::Response& response);

}  // namespace rondix::services
