#include "platform/PaintNow.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void PaintNowWithoutWaiting(wxWindow& window) {
  GtkWidget* widget = window.GetHandle();
  if (!widget || !gtk_widget_get_mapped(widget)) return;
  GdkWindow* drawn = gtk_widget_get_window(widget);
  if (!drawn) return;
  // Deprecated for frame-clock painting, which would paint at the next frame
  // instead of now.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_process_updates(drawn, TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
  gdk_display_flush(gdk_window_get_display(drawn));
}
