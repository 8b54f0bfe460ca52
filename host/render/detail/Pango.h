#pragma once
// The one Pango context all layouts are made in. Main thread.
#include <pango/pangocairo.h>

namespace host::render::detail {

PangoContext* TextContext();

}  // namespace host::render::detail
