// The GTK window of a kind that is on screen now (the last one mapped when
// several are), for tests that answer GTK's own dialogs as a user does.
#pragma once

#include <gtk/gtk.h>

namespace zdtest {

inline GtkWidget* ShownToplevel(GType type) {
  GtkWidget* found = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* it = toplevels; it; it = it->next)
    if (G_TYPE_CHECK_INSTANCE_TYPE(it->data, type) && gtk_widget_get_mapped(GTK_WIDGET(it->data)))
      found = GTK_WIDGET(it->data);
  g_list_free(toplevels);
  return found;
}

}  // namespace zdtest
