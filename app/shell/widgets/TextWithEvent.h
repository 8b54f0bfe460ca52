#pragma once
// A label that tells, around each change of its text, what the text was and what it becomes. It writes the
// text component on its own node. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <string>

using OnTextChangedEvent = host::Event<const std::string& /*old*/, const std::string& /*new*/>;

class TextWithEvent final : public host::Component {
 public:
  std::string text() const;
  // Raises OnTextWillChangedEvent, writes the text, then raises OnTextHasChangedEvent; both get old and new.
  void SetText(const std::string& value);

  OnTextChangedEvent OnTextWillChangedEvent;
  OnTextChangedEvent OnTextHasChangedEvent;
};
