#include "app/shell/rating/RatingRequestEditor.h"

#include "host/sdk/NativeDialogs.h"

namespace Rating {

void RatingRequestEditor::DisplayReview() {
  host::sdk::NativeDialogs::Get().ShowInformation("Rating", "Native rating popup should display on device", "OK");
}

}  // namespace Rating
