/*
 * Plays the user at GTK's Unix print dialog from a GLib timeout, so that a test can press Print
 * while a modal print call runs its own main loop. Every 50 ms Tick calls Step, which moves
 * through a state machine kept in the object's flags. It waits for the dialog, then selects the
 * queue. It waits until the printer has details and the OK button is sensitive and mapped. It
 * makes the choices once through Choose. On one tick it moves the X pointer over the button; on
 * the next it records the page setup and presses. Then it waits for the dialog to close. Any
 * timeout cancels the dialog and leaves the reason in m_error.
 */
#include "tests/printing/PrintDialogUser.h"

#include "tests/support/ShownToplevel.h"

#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cmath>

namespace {

// Microseconds to milliseconds on a monotonic clock, so a change of wall-clock time cannot trip
// the timeouts.
long long NowMs() { return g_get_monotonic_time() / 1000; }

GtkWidget* ShownPrintDialog() { return zdtest::ShownToplevel(GTK_TYPE_PRINT_UNIX_DIALOG); }

// A control of the dialog by its name in the dialog's own layout.
GtkWidget* NamedChild(GtkWidget* widget, const char* name) {
  // Depth-first search: the widget itself first, then each child in turn; the first match wins.
  if (GTK_IS_BUILDABLE(widget)) {
    const char* own = gtk_buildable_get_name(GTK_BUILDABLE(widget));
    if (own && g_str_equal(own, name)) return widget;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  struct Search {
    const char* name;
    GtkWidget* found;
  } search{name, nullptr};
  // forall also visits internal children, not only the ones added from outside.
  gtk_container_forall(
      GTK_CONTAINER(widget),
      [](GtkWidget* child, gpointer data) {
        auto* s = static_cast<Search*>(data);
        // Once something is found, later siblings are still visited but not searched.
        if (!s->found) s->found = NamedChild(child, s->name);
      },
      &search);
  return search.found;
}

// The first row of the paper list (the printer's own papers come first)
// whose paper matches.
template <typename Match>
bool FindPaper(GtkTreeModel* papers, GtkTreeIter* row, Match matches) {
  for (gboolean more = gtk_tree_model_get_iter_first(papers, row); more;
       more = gtk_tree_model_iter_next(papers, row)) {
    GObject* listed = nullptr;
    // Getting an object column hands back a new reference, so each branch below unrefs it; rows
    // whose column 0 is not a page setup are skipped.
    gtk_tree_model_get(papers, row, 0, &listed, -1);
    if (!GTK_IS_PAGE_SETUP(listed)) {
      if (listed) g_object_unref(listed);
      continue;
    }
    const bool found = matches(gtk_page_setup_get_paper_size(GTK_PAGE_SETUP(listed)));
    g_object_unref(listed);
    if (found) return true;
  }
  return false;
}

// The row with the paper of setup.
bool FindPaper(GtkTreeModel* papers, GtkPageSetup* setup, GtkTreeIter* row) {
  GtkPaperSize* wanted = gtk_page_setup_get_paper_size(setup);
  return FindPaper(papers, row, [wanted](GtkPaperSize* paper) {
    // Matches within 1 point on both sides; for example, 611.5 x 792.4 pt matches 612 x 792 pt.
    return std::abs(gtk_paper_size_get_width(paper, GTK_UNIT_POINTS) -
                    gtk_paper_size_get_width(wanted, GTK_UNIT_POINTS)) < 1 &&
           std::abs(gtk_paper_size_get_height(paper, GTK_UNIT_POINTS) -
                    gtk_paper_size_get_height(wanted, GTK_UNIT_POINTS)) < 1;
  });
}

// The row with the paper of that shown name.
bool FindPaper(GtkTreeModel* papers, const std::string& name, GtkTreeIter* row) {
  return FindPaper(papers, row, [&name](GtkPaperSize* paper) {
    return name == gtk_paper_size_get_display_name(paper);
  });
}

// Selects the queue's row in the dialog's printer list, as a click on it
// does; false while the list does not show it.
bool SelectPrinter(GtkWidget* widget, const std::string& queue) {
  // At a tree view, every object-typed column of every row is checked for a GtkPrinter with the
  // queue's name; other widgets are searched recursively, as in NamedChild.
  if (GTK_IS_TREE_VIEW(widget)) {
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(widget));
    const int columns = model ? gtk_tree_model_get_n_columns(model) : 0;
    GtkTreeIter row;
    for (gboolean more = model && gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row))
      for (int c = 0; c < columns; ++c) {
        // Reading a non-object column into a GObject pointer would store a value that is not a
        // pointer, so those columns are skipped.
        if (!g_type_is_a(gtk_tree_model_get_column_type(model, c), G_TYPE_OBJECT)) continue;
        GObject* object = nullptr;
        gtk_tree_model_get(model, &row, c, &object, -1);
        const bool found =
            GTK_IS_PRINTER(object) && queue == gtk_printer_get_name(GTK_PRINTER(object));
        if (object) g_object_unref(object);
        if (!found) continue;
        gtk_tree_selection_select_iter(gtk_tree_view_get_selection(GTK_TREE_VIEW(widget)), &row);
        return true;
      }
    return false;
  }
  if (!GTK_IS_CONTAINER(widget)) return false;
  struct Search {
    const std::string* queue;
    bool found;
  } search{&queue, false};
  gtk_container_forall(
      GTK_CONTAINER(widget),
      [](GtkWidget* child, gpointer data) {
        auto* s = static_cast<Search*>(data);
        if (!s->found) s->found = SelectPrinter(child, *s->queue);
      },
      &search);
  return search.found;
}

}  // namespace

// The overall timeout is measured from construction, so it includes the time the print call takes
// to show the dialog.
PrintDialogUser::PrintDialogUser(const std::string& queue, const Choices& choices, int timeoutMs)
    : m_queue(queue), m_choices(choices), m_timeoutMs(timeoutMs), m_start(NowMs()) {
  // Tick's int(void*) has the same shape as GSourceFunc's gboolean(gpointer); the timer runs in
  // whatever main loop is spinning on the default context, including the dialog's own.
  m_source = g_timeout_add(50, reinterpret_cast<GSourceFunc>(&PrintDialogUser::Tick), this);
}

PrintDialogUser::~PrintDialogUser() {
  // Tick zeroes m_source when it stops the source, so only a live source is removed here.
  if (m_source) g_source_remove(m_source);
}

int PrintDialogUser::Tick(void* self) {
  auto* user = static_cast<PrintDialogUser*>(self);
  // true keeps the timer; false ends it for good.
  if (user->Step()) return G_SOURCE_CONTINUE;
  user->m_source = 0;
  return G_SOURCE_REMOVE;
}

bool PrintDialogUser::Step() {
  GtkWidget* dialog = ShownPrintDialog();
  if (m_pressed) {
    // The dialog closes when the button took the click.
    if (!dialog) return false;
    // After the press, the dialog gets 5 seconds to close.
    if (NowMs() - m_pressedAt < 5000) return true;
    m_error = "the print dialog stayed open after Print was clicked";
    // Cleared so that Pressed() is false for a press that the dialog ignored.
    m_pressed = false;
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    return false;
  }
  // Before the press, only this overall limit applies; after it, the 5-second window above
  // applies.
  if (NowMs() - m_start > m_timeoutMs) {
    if (!dialog) {
      m_error = "no print dialog was shown";
      return false;
    }
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    m_error = "the print dialog did not get ready to print on " + m_queue +
              " (selected: " + (printer ? gtk_printer_get_name(printer) : "none") + ")";
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    return false;
  }
  // No dialog yet: keep waiting until the timeout.
  if (!dialog) return true;
  GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
  // The user picks the queue when the dialog shows another printer.
  if (!printer || m_queue != gtk_printer_get_name(printer)) {
    // The list may not show the queue yet, so the selection is tried again on each tick.
    SelectPrinter(dialog, m_queue);
    return true;
  }
  // The OK response belongs to the Print button.
  GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  if (!printer || m_queue != gtk_printer_get_name(printer) || !gtk_printer_has_details(printer) ||
      !button || !gtk_widget_is_sensitive(button) || !gtk_widget_get_mapped(button))
    return true;

  if (!m_chosen) {
    // One turn of the main loop after the choices, for the dialog to take them.
    m_chosen = true;
    // Returning true leaves at least one tick before the pointer moves; a failed choice cancels
    // the dialog at once.
    if (Choose(dialog)) return true;
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    return false;
  }

  // The button's centre on the screen.
  int x = 0, y = 0, wx = 0, wy = 0;
  GtkAllocation box;
  gtk_widget_get_allocation(button, &box);
  // The centre in dialog coordinates, then shifted by the dialog window's screen origin; a 100 x
  // 30 button gives the point (50, 15) within it.
  gtk_widget_translate_coordinates(button, dialog, box.width / 2, box.height / 2, &x, &y);
  gdk_window_get_origin(gtk_widget_get_window(dialog), &wx, &wy);
  Display* display = gdk_x11_display_get_xdisplay(gtk_widget_get_display(dialog));
  if (!m_pointed) {
    // Move first, so that the button sees the pointer come in before the press.
    XTestFakeMotionEvent(display, -1, wx + x, wy + y, 0);
    XFlush(display);
    m_pointed = true;
    return true;
  }
  // Recorded before the press, because the dialog and its page setup go away once Print takes the
  // click.
  GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(GTK_PRINT_UNIX_DIALOG(dialog));
  GtkPaperSize* paper = gtk_page_setup_get_paper_size(setup);
  m_printed = {gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS),
               gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS),
               gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS),
               gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS),
               int(gtk_page_setup_get_orientation(setup)),
               gtk_paper_size_get_name(paper),
               gtk_paper_size_get_width(paper, GTK_UNIT_POINTS),
               gtk_paper_size_get_height(paper, GTK_UNIT_POINTS)};
  // Button 1 press, then release 20 ms later, at the pointer's current place.
  XTestFakeButtonEvent(display, 1, True, 0);
  XTestFakeButtonEvent(display, 1, False, 20);
  XFlush(display);
  m_pressed = true;
  m_pressedAt = NowMs();
  return true;
}

bool PrintDialogUser::Choose(void* shown) {
  auto* dialog = static_cast<GtkWidget*>(shown);
  // The paper list is touched only when a paper is asked for, either again from the printer or by
  // name.
  if (m_choices.paperFromPrinter || !m_choices.paperName.empty()) {
    GtkWidget* combo = NamedChild(dialog, "paper_size_combo");
    GtkTreeIter row;
    if (!GTK_IS_COMBO_BOX(combo)) {
      m_error = "the print dialog has no paper list";
      return false;
    }
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(GTK_PRINT_UNIX_DIALOG(dialog));
    GtkTreeModel* list = gtk_combo_box_get_model(GTK_COMBO_BOX(combo));
    // With no name, the row is matched by the size of the dialog's current paper (the
    // paperFromPrinter case); otherwise by the shown name.
    if (m_choices.paperName.empty() ? !FindPaper(list, setup, &row)
                                    : !FindPaper(list, m_choices.paperName, &row)) {
      m_error = "the printer does not list the paper";
      return false;
    }
    // The list shows the paper already; picking it again changes nothing, so
    // the user picks another one first, then the page's paper.
    GtkTreeIter active;
    GtkTreeModel* papers = gtk_combo_box_get_model(GTK_COMBO_BOX(combo));
    if (gtk_combo_box_get_active_iter(GTK_COMBO_BOX(combo), &active)) {
      GtkTreePath* at = gtk_tree_model_get_path(papers, &active);
      GtkTreePath* wanted = gtk_tree_model_get_path(papers, &row);
      GtkTreeIter other = row;
      // When the wanted row is the last one, there is no next row and no other paper is picked
      // first.
      if (gtk_tree_path_compare(at, wanted) == 0 && gtk_tree_model_iter_next(papers, &other))
        gtk_combo_box_set_active_iter(GTK_COMBO_BOX(combo), &other);
      gtk_tree_path_free(at);
      gtk_tree_path_free(wanted);
    }
    gtk_combo_box_set_active_iter(GTK_COMBO_BOX(combo), &row);
  }
  if (m_choices.orientation >= 0) {
    GtkWidget* combo = NamedChild(dialog, "orientation_combo");
    if (!GTK_IS_COMBO_BOX(combo)) {
      m_error = "the print dialog has no orientation list";
      return false;
    }
    // The GTK orientation value is used directly as the combo's row index.
    gtk_combo_box_set_active(GTK_COMBO_BOX(combo), m_choices.orientation);
  }
  return true;
}
