#pragma once
// The few kinds of error the program raises. Programming errors carry fixed English messages;
// bad outside input is a FormatError; the file system and network fail with IoError.
#include <stdexcept>
#include <string>

namespace host {

// A caller broke a contract: a null collaborator, an id that does not exist, a double initialisation.
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// An operation was called in a state that does not allow it.
class InvalidOperation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Input from outside (a file, a download, a server answer) is malformed, too large or hostile.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file system or the network failed.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace host
