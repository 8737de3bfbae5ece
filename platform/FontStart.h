// The first text the program measures (the editor page's status bar, at
// start-up) has the font library read the system's font configuration and
// caches: several milliseconds, which the font map does on a thread of its
// own once it exists, the text measurement waiting for it. The plain frame
// of the toolkit shows no text and never starts it.
#pragma once

// Makes this thread's font map, so that the reading of the font
// configuration starts now, beside what the program does until its first
// text. Called on the GUI thread once the toolkit has started (it changes
// the environment as it starts, which the reading reads): the toolkit's
// widgets then use the same map.
void StartFontSetup();
