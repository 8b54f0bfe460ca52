/*
 * Puts one text column with the kit's version into each event builder it is handed, building the
 * text anew each time.
 */
#include "app/dynamic-screens/DynamicViewEventInterceptor.h"

#include "kits/dynamic-screens-kit/analytics/SerializationUtils.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"

namespace QUV::GlobalOffer {

std::string DynamicScreenEventColumnConstructor::BuildEventColumn() {
  using Kit::DynamicScreens::Utils::JsonMap;
  const JsonMap version{{"version", Kit::DynamicScreens::DynamicScreensKitFacade::KitVersion}};
  // Jsonify writes the map as one object; the brackets make it an array with one element.
  return "[" + Kit::DynamicScreens::Utils::SerializationUtils::Jsonify(version) + "]";
}

void DynamicViewEventInterceptor::Intercept(Kit::EventKit::Event::Builder& builder) {
  builder.Put(DynamicScreenEventColumnConstructor::DynamicScreenColumnName,
              DynamicScreenEventColumnConstructor::BuildEventColumn());
}

}  // namespace QUV::GlobalOffer
