#pragma once
// A drive script: one command a line, `#` starts a comment outside double quotes. A TARGET is a node's
// name, or a visible text written in double quotes (kept with its quotes, as the interface looks it up).
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rondix::drive {

struct Command {
  enum class Kind { Wait, Until, Gone, Tap, Drag, Type, Back, Console, Focus, Network, Shot, Dump, Monkey, Memory };
  Kind kind = Kind::Wait;
  int line = 0;                 // 1-based
  std::string source;           // the command as written, without its comment
  std::string target;           // until, gone, tap, drag
  std::string argument;         // type's text, shot's and dump's file
  std::vector<double> numbers;  // wait: S; until/gone: S; drag: X0 Y0 X1 Y1 S
  bool on = false;              // focus, network
};

// A line that is not a command; what() reads "line N: reason".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& reason)
      : std::runtime_error("line " + std::to_string(line) + ": " + reason), _line(line), _reason(reason) {}
  int Line() const { return _line; }
  const std::string& Reason() const { return _reason; }

 private:
  int _line;
  std::string _reason;
};

// The seconds until and gone wait when the script gives none.
constexpr double DefaultTimeout = 20;

// Raises ScriptError for the first line that is not a command.
std::vector<Command> ParseScript(std::string_view text);

}  // namespace rondix::drive
