#pragma once
// The show and hide transitions of a screen: an animator on the screen's root whose states slide or fade its
// "Content" child, named as the screen base plays them. Main thread.
#include "host/scene/Node.h"

namespace theme {

// How a screen comes in from a side: sliding from there, or with its ground there at once and its parts fading
// in as they rise a little, for a screen that takes the place of one that goes at once, with nothing to slide over.
enum class Arrival { Slide, Rise };

// Adds a "Content" child that fills the root (with a canvas group for the fades) and the animator; returns the
// content's "SafeArea" child, inset from notches and gesture bars, under which the template builds the screen.
host::Node& ScreenContent(host::Node& root, bool tablet = false, Arrival arrival = Arrival::Slide);

// Seconds every transition takes.
inline constexpr float TransitionTime = 0.25f;

// On a tablet, a node over the whole of `area` laid out in a phone's units and drawn at the tablet's scale, so a
// screen drawn with the phone's sizes reads at the same size on both and gains room across; on a phone, `area`.
host::Node& PhoneUnits(host::Node& area, bool tablet);

// Each time the panel is switched on it grows from its pivot and fades in, rather than appearing in one frame;
// put the pivot on the side of the button that opens it. Switching it off stays immediate.
void GrowWhenShown(host::Node& panel);
// Each time the node is switched on it fades in from clear.
void FadeWhenShown(host::Node& node);

}  // namespace theme
