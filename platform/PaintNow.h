// The toolkit's "paint now" (wxWindow::Update) on GTK first waits for the X
// server to have carried out everything the program asked of it so far,
// then paints. A window that only has to show a new state at once, such as a
// progress dialog between its steps, needs no such wait: its drawing goes to
// the server after all that came before it anyway, and is seen the same.
#pragma once

class wxWindow;

// Paints what is invalid in window and its children now, without waiting
// for the X server. Nothing where the window is not shown.
void PaintNowWithoutWaiting(wxWindow& window);
