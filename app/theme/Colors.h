#pragma once
// The palette: a stage at night. Every screen takes its colours from here so the look stays one.
#include "host/render/Color.h"

#include <array>

namespace theme::colors {

using host::render::Color;

inline const Color Ground = Color::Rgba8(0x0B, 0x00, 0x24);      // top of the backdrop
inline const Color GroundHigh = Color::Rgba8(0x16, 0x00, 0x41);  // bottom of the backdrop
inline const Color Surface = Color::Rgba8(0x1F, 0x0C, 0x55);     // cards and fields
inline const Color Edge = Color::Rgba8(0x34, 0x20, 0x78);        // outlines, tracks, dividers
inline const Color White = Color::Rgba8(0xFF, 0xFF, 0xFF);
inline const Color Quiet = Color::Rgba8(0x96, 0x95, 0xFF);        // secondary text
inline const Color Danger = Color::Rgba8(0xFF, 0x3D, 0x5A);       // destructive actions
inline const Color Scrim = Color::Rgba8(0x05, 0x00, 0x12, 0xB8);  // behind dialogs

// One hue for each of a deck's six groups.
inline const std::array<Color, 6> Groups = {Color::Rgba8(0xFF, 0x3D, 0x7F), Color::Rgba8(0xFF, 0xB3, 0x00),
                                            Color::Rgba8(0x00, 0xE0, 0xB0), Color::Rgba8(0x3D, 0xA5, 0xFF),
                                            Color::Rgba8(0xB4, 0x5C, 0xFF), Color::Rgba8(0xFF, 0x6B, 0x3D)};

// A group's hue taken halfway down to the ground: a fill that white type reads on at 4.5:1 or more, for every hue,
// while the hue itself outlines it.
Color Deep(Color hue);

// WCAG contrast ratio of two opaque colours, 1 to 21.
double Contrast(Color a, Color b);

}  // namespace theme::colors
