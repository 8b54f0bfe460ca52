/*
 * Checks the script parser alone, without a host or a stage. One test feeds it a script with every
 * command and compares the kinds, targets, numbers and line numbers that come back. The other
 * feeds it one bad line at a time and expects a ScriptError that names the line and the reason.
 */
#include "tools/drive/Script.h"

#include <gtest/gtest.h>

using namespace rondix::drive;
using Kind = Command::Kind;

namespace {

TEST(Script, EveryCommandParsesWithItsArguments) {
  auto commands = ParseScript(
      "# a comment line\n"
      "\n"
      "wait 1.5\n"
      "until PadScreen   # comment after a command\n"
      "gone \"Loading #2\" 3\n"
      "tap \"Let's go\"\n"
      "drag FxTouchZone 0.1 0.9 1.2 -0.5 0.25\n"
      "type  \"  two words \"\n"
      "type plain text here\n"
      "back\r\n"
      "focus off\n"
      "network on\n"
      "shot out/first.png\n"
      "dump nodes.json\n"
      "memory");
  ASSERT_EQ(commands.size(), 13u);
  EXPECT_EQ(commands[0].kind, Kind::Wait);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[0].numbers, std::vector<double>{1.5});
  EXPECT_EQ(commands[1].target, "PadScreen");
  EXPECT_EQ(commands[1].numbers, std::vector<double>{DefaultTimeout});
  EXPECT_EQ(commands[1].source, "until PadScreen");
  // A target keeps its quotes, which tell a text from a node name, whereas the argument of `type`
  // loses them and keeps the spaces inside.
  EXPECT_EQ(commands[2].target, "\"Loading #2\"");  // a # inside quotes is text
  EXPECT_EQ(commands[2].numbers, std::vector<double>{3});
  EXPECT_EQ(commands[3].target, "\"Let's go\"");
  EXPECT_EQ(commands[4].numbers, (std::vector<double>{0.1, 0.9, 1.2, -0.5, 0.25}));
  EXPECT_EQ(commands[5].argument, "  two words ");
  EXPECT_EQ(commands[6].argument, "plain text here");
  // This line ends in a carriage return and newline; the return must not count as an argument,
  // since `back` takes none.
  EXPECT_EQ(commands[7].kind, Kind::Back);
  EXPECT_FALSE(commands[8].on);
  EXPECT_TRUE(commands[9].on);
  EXPECT_EQ(commands[10].argument, "out/first.png");
  EXPECT_EQ(commands[11].kind, Kind::Dump);
  EXPECT_EQ(commands[11].line, 14);
  EXPECT_EQ(commands[12].kind, Kind::Memory);
}

TEST(Script, AMalformedLineIsReportedWithItsNumber) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Each reason need only occur somewhere in the message.
  const Case cases[] = {
      {"tapp Button", "unknown command 'tapp'"},
      {"wait", "usage: wait S"},
      {"wait soon", "'soon' is not a number"},
      {"wait -1", "cannot be negative"},
      {"wait nan", "not a number"},
      {"until", "usage: until TARGET [S]"},
      {"until A 2 3", "usage: until TARGET [S]"},
      {"tap", "usage: tap TARGET"},
      {"tap \"unclosed", "no closing quote"},
      {"tap \"a\"b", "runs into the next word"},
      {"drag Zone 0 0 1 1", "usage: drag TARGET X0 Y0 X1 Y1 S"},
      {"drag Zone 0 0 1 1 -2", "cannot be negative"},
      {"type", "usage: type TEXT"},
      {"back now", "usage: back"},
      {"focus yes", "usage: focus on|off"},
      {"network", "usage: network on|off"},
      {"shot", "usage: shot FILE.png"},
  };
  for (const auto& c : cases) {
    try {
      // The bad line always comes third, after a command and a comment, so the reported number
      // must be 3.
      ParseScript(std::string("wait 1\n# fine\n") + c.line + "\nwait 1");
      ADD_FAILURE() << c.line << " parsed";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.Line(), 3) << c.line;
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << c.line << " gave: " << e.Reason();
      // Searching backwards from position 0 can match only there, so this tests how the message
      // begins.
      EXPECT_EQ(std::string(e.what()).rfind("line 3: ", 0), 0u);
    }
  }
}

}  // namespace
