#pragma once
// A question asked inside the window, so that sound and frames go on while it waits: a modal layer with a
// dim backdrop, a title, a message and one or two buttons. Escape presses the cancel button (the only
// button of a one-button dialog). Main thread.
#include <functional>
#include <optional>
#include <string>

namespace host {
class Node;
}

namespace host::device {

struct DialogSpec {
  std::string title;
  std::string message;
  std::string confirmLabel;                // the first button
  std::optional<std::string> cancelLabel;  // a second button, when the question has two answers
};

enum class DialogChoice { Confirm, Cancel };

// Opens the dialog above everything else on screen, in the scene that survives every unload. `done` runs
// once, when a button is pressed, with that button's choice; the dialog is already closing by then, so it
// may open another. A dialog opened over another takes Escape until it closes. Destroying the returned root
// closes the dialog without an answer. Raises InvalidOperation when no scene is loaded.
Node& ShowDialog(const DialogSpec& spec, std::function<void(DialogChoice)> done);

}  // namespace host::device
