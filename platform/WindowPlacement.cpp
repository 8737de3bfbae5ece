/*
 * Once GTK realizes a top-level window that was not yet realized, moves its X window to the
 * position the program gave the window.
 */
#include "platform/WindowPlacement.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace {

void OnRealized(GtkWidget* widget, gpointer data) {
  auto* window = static_cast<wxTopLevelWindow*>(data);
  if (GdkWindow* gdk = gtk_widget_get_window(widget)) {
    const wxPoint at = window->GetPosition();
    gdk_window_move(gdk, at.x, at.y);
  }
}

}  // namespace

void MapAtItsPosition(wxTopLevelWindow& window) {
  GtkWidget* widget = window.GetHandle();
  // A window that is already realized will not send realize again, so nothing is connected.
  if (!widget || gtk_widget_get_realized(widget)) return;
  g_signal_connect_after(widget, "realize", G_CALLBACK(OnRealized), &window);
}
