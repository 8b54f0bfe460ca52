#pragma once
// A copy of an on-screen subtree put under another parent where it shows at the original's place, so that an
// overlay can lift a button above itself. Main thread.

namespace host {
class Node;
}

namespace TreskScripts::Utils {

// The copy keeps the original's size and look and is active when the original is.
host::Node& CopyInPlace(const host::Node& original, host::Node& newParent);
// Moves `node` (keeping its size) so that its centre lies on the centre of `target` on screen.
void MoveOnto(host::Node& node, const host::Node& target);

}  // namespace TreskScripts::Utils
