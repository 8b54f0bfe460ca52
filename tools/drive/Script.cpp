/*
 * Turns the text of a drive script into a list of commands, or raises ScriptError at the first
 * line that does not fit. ParseScript cuts the text into lines, drops comments and outer blanks,
 * and hands each non-empty line to ParseLine, which looks up the first word in the Commands table
 * and lets the entry's shape decide how the arguments are checked and stored. The views passed
 * between the helpers point into the caller's text; a finished Command holds its own strings, so
 * the text may go away afterwards.
 */
#include "tools/drive/Script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace rondix::drive {
namespace {

// What follows a command's name.
enum class Shape { Seconds, TargetAndTimeout, Target, Drag, Text, Nothing, Switch, File, Counts };

// One row ties a command's name to its kind, to the argument rule ParseLine applies and to the
// usage text its errors show. A new command with a known shape needs no new parsing code.
struct Grammar {
  std::string_view name;
  Command::Kind kind;
  Shape shape;
  std::string_view usage;
};

constexpr std::array<Grammar, 14> Commands{{
    {"wait", Command::Kind::Wait, Shape::Seconds, "wait S"},
    {"until", Command::Kind::Until, Shape::TargetAndTimeout, "until TARGET [S]"},
    {"gone", Command::Kind::Gone, Shape::TargetAndTimeout, "gone TARGET [S]"},
    {"tap", Command::Kind::Tap, Shape::Target, "tap TARGET"},
    {"drag", Command::Kind::Drag, Shape::Drag, "drag TARGET X0 Y0 X1 Y1 S"},
    {"type", Command::Kind::Type, Shape::Text, "type TEXT"},
    {"back", Command::Kind::Back, Shape::Nothing, "back"},
    {"console", Command::Kind::Console, Shape::Nothing, "console"},
    {"focus", Command::Kind::Focus, Shape::Switch, "focus on|off"},
    {"network", Command::Kind::Network, Shape::Switch, "network on|off"},
    {"shot", Command::Kind::Shot, Shape::File, "shot FILE.png"},
    {"dump", Command::Kind::Dump, Shape::File, "dump FILE.json"},
    {"monkey", Command::Kind::Monkey, Shape::Counts, "monkey SEED ACTIONS"},
    {"memory", Command::Kind::Memory, Shape::Nothing, "memory"},
}};

// The carriage return counts as a blank because ParseScript splits at line feeds alone, so lines
// ending in CR LF lose the CR in Trim.
bool Space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Space(s.front())) s.remove_prefix(1);
  while (!s.empty() && Space(s.back())) s.remove_suffix(1);
  return s;
}

// The line up to a `#` that is not inside double quotes.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

// Words split at spaces; a double-quoted text is one word, quotes included.
std::vector<std::string_view> Words(std::string_view s, int line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    if (Space(s[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    // The line until "Got it" 5 gives three words: until, "Got it" with its quotes, and 5. A quote
    // opens a quoted text only at the start of a word.
    if (s[i] == '"') {
      size_t close = s.find('"', i + 1);
      if (close == std::string_view::npos) throw ScriptError(line, "a quoted text has no closing quote");
      i = close + 1;
      if (i < s.size() && !Space(s[i])) throw ScriptError(line, "a quoted text runs into the next word");
    } else {
      while (i < s.size() && !Space(s[i])) ++i;
    }
    words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::string Unquoted(std::string_view s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return std::string(s);
}

double Number(std::string_view word, int line, bool fraction, std::string_view usage) {
  double value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so "5s" leaves end short and is
  // refused; it accepts "inf" and "nan", which isfinite turns away.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    throw ScriptError(line, "'" + std::string(word) + "' is not a number (" + std::string(usage) + ")");
  // Fractions of a target may reach outside it (a drag off its edge); times cannot run backwards.
  if (!fraction && value < 0) throw ScriptError(line, "a time cannot be negative (" + std::string(usage) + ")");
  return value;
}

Command ParseLine(std::string_view text, int line) {
  // ParseScript passes trimmed, non-empty text, so words[0] exists and starts at offset 0; the
  // offset used for rest below relies on that too.
  auto words = Words(text, line);
  auto grammar = std::find_if(Commands.begin(), Commands.end(), [&](auto& g) { return g.name == words[0]; });
  if (grammar == Commands.end()) throw ScriptError(line, "unknown command '" + std::string(words[0]) + "'");
  Command c;
  c.kind = grammar->kind;
  c.line = line;
  c.source = std::string(text);
  std::string usage = "usage: " + std::string(grammar->usage);
  auto args = std::vector<std::string_view>(words.begin() + 1, words.end());
  auto need = [&](size_t min, size_t max) {
    if (args.size() < min || args.size() > max) throw ScriptError(line, usage);
  };
  // Everything after the name, for commands whose argument may hold spaces.
  std::string_view rest = Trim(text.substr(words[0].size()));
  switch (grammar->shape) {
    case Shape::Seconds:
      need(1, 1);
      c.numbers.push_back(Number(args[0], line, false, usage));
      break;
    case Shape::TargetAndTimeout:
      need(1, 2);
      c.target = args[0];
      // "until Play" stores 20 and "until Play 5" stores 5, so numbers[0] is there either way.
      c.numbers.push_back(args.size() > 1 ? Number(args[1], line, false, usage) : DefaultTimeout);
      break;
    case Shape::Target:
      need(1, 1);
      c.target = args[0];
      break;
    case Shape::Drag:
      need(6, 6);
      c.target = args[0];
      // Arguments 1 to 4 are positions and may be negative; argument 5 is the duration and may
      // not.
      for (size_t i = 1; i < 6; ++i) c.numbers.push_back(Number(args[i], line, i < 5, usage));
      break;
    case Shape::Text:
      if (rest.empty()) throw ScriptError(line, usage);
      c.argument = Unquoted(rest);
      break;
    case Shape::Nothing:
      need(0, 0);
      break;
    case Shape::Counts:
      need(2, 2);
      // Rounded down after the sign check: "monkey 7 99.9" stores 7 and 99.
      for (size_t i = 0; i < 2; ++i) c.numbers.push_back(std::floor(Number(args[i], line, false, usage)));
      break;
    case Shape::Switch:
      need(1, 1);
      if (args[0] != "on" && args[0] != "off") throw ScriptError(line, usage);
      c.on = args[0] == "on";
      break;
    case Shape::File:
      if (rest.empty()) throw ScriptError(line, usage);
      c.argument = Unquoted(rest);
      break;
  }
  return c;
}

}  // namespace

std::vector<Command> ParseScript(std::string_view text) {
  std::vector<Command> commands;
  int line = 0;
  // For "back" plus a line feed the passes start at 0 and 5; the second sees an empty line and
  // adds nothing. On the last line end is text.size(), so start moves one past it and the loop
  // ends.
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    ++line;
    std::string_view content = Trim(StripComment(text.substr(start, end - start)));
    if (!content.empty()) commands.push_back(ParseLine(content, line));
    start = end + 1;
  }
  return commands;
}

}  // namespace rondix::drive
