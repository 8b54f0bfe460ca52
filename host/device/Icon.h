#pragma once
// The window's icon, drawn in code: a rounded violet square with a grid of pad dots.
#include <cstdint>
#include <vector>

namespace host::device {

// size x size pixels, ARGB32 with straight (not premultiplied) alpha, rows top down.
std::vector<uint32_t> DrawIcon(int size);

}  // namespace host::device
