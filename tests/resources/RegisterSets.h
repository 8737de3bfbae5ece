// What the application does before it fetches its first picture, for the
// resource tests; and a count of the in-memory file-system handlers.
#pragma once

namespace zdtest {

// Registers the image, XRC and zip handlers as start-up does, then the six
// resource sets in start-up order.
void RegisterLikeStartUp();

// Number of wxMemoryFSHandler instances the file system holds.
int MemoryHandlerCount();

}  // namespace zdtest
