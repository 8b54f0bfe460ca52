/*
 * Turns loader origins and states into the text names used for them, through one bounds-checked
 * table lookup shared by both overloads.
 */
#include "kits/dynamic-screens-kit/contracts/LoaderController.h"

#include <array>
#include <stdexcept>

namespace QUV::Kit::DynamicScreens {

namespace {

// The enum's numeric value is the index here, so the entries must keep the order of LoaderOrigin:
// value 4 gives "Register". Inserting an enumerator without a name at the same place shifts each
// later name.
constexpr std::array OriginNames{"PCWaitForSynchro",   "PCSynchroConfigNotLoaded",
                                 "PCHandleSynchroEnd", "PCCancelClick",
                                 "Register",           "Login",
                                 "AppleSignIn",        "FacebookLogin",
                                 "RewardedVideo",      "NavigationNext",
                                 "NavigationOpenView", "NavigationNextClose",
                                 "NavigationReturnApp"};
constexpr std::array StateNames{"Hidden", "Loading", "Retry"};

template <class Names>
std::string NameAt(const Names& names, int index, const char* what) {
  // The check precedes the unsigned cast, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(names.size())) throw std::out_of_range(what);
  return names[static_cast<size_t>(index)];
}

}  // namespace

std::string LoaderEvents::ToStringValue(LoaderOrigin origin) {
  return NameAt(OriginNames, static_cast<int>(origin), "loaderOrigin");
}

std::string LoaderEvents::ToStringValue(LoaderState state) {
  return NameAt(StateNames, static_cast<int>(state), "loaderState");
}

}  // namespace QUV::Kit::DynamicScreens
