/*
 * Finds the label anew on each call, so no pointer to it is kept, and throws when the node has
 * none.
 */
#include "app/shell/widgets/TextWithEvent.h"

#include "host/core/Errors.h"
#include "host/scene/Node.h"
#include "host/ui/Text.h"

namespace {

host::ui::Text& Label(const host::Component& self) {
  auto* label = self.GetNode().GetComponent<host::ui::Text>();
  if (!label) throw host::InvalidOperation("TextWithEvent needs a text on " + self.GetNode().Name());
  return *label;
}

}  // namespace

std::string TextWithEvent::text() const { return Label(*this).text(); }

void TextWithEvent::SetText(const std::string& value) {
  // Read before anything is raised: a missing label throws here, before listeners hear of a
  // change.
  const std::string old = text();
  OnTextWillChangedEvent.Raise(old, value);
  Label(*this).SetText(value);
  OnTextHasChangedEvent.Raise(old, value);
}
