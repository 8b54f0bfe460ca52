#include "app/shell/rating/RatingRequestEditor.h"

#include "host/device/Dialog.h"

namespace Rating {

void RatingRequestEditor::DisplayReview() {
  host::device::ShowDialog({"Rating", "Native rating popup should display on device", "OK", std::nullopt}, {});
}

}  // namespace Rating
