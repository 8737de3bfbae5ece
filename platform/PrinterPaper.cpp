/*
 * Decides, as GTK's print dialog hands a job over, whether the chosen CUPS printer can take the
 * chosen paper, and if it cannot, switches the dialog's page set-up to the printer's paper of the
 * sheet's size. PrinterTakesPaper asks CUPS for the printer's listed papers and its custom range.
 * SheetPaper hooks every emission of "custom-widget-apply" while it lives. Its Check turns off
 * CUPS scaling for the job, finds the visible dialog with its printer and page set-up, and records
 * the outcome in m_missing and m_instead, which each check resets.
 */
#include "platform/PrinterPaper.h"

#include <cups/cups.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A millimetre: the print settings hold whole millimetres (215 for a Letter
// sheet's 215.9), a PPD's papers whole points.
constexpr int kCloseEnough = 100;

// Each dimension is compared on its own, so both sizes must lie the same way round; callers pass
// portrait sizes.
bool Close(const wxSize& a, const wxSize& b) {
  return std::abs(a.x - b.x) <= kCloseEnough && std::abs(a.y - b.y) <= kCloseEnough;
}

// A paper's size in hundredths of a millimetre, portrait.
wxSize Hundredths(GtkPaperSize* paper) {
  // Rounded to the nearest hundredth: 215.9 mm gives 21590.
  return wxSize(int(std::lround(gtk_paper_size_get_width(paper, GTK_UNIT_MM) * 100)),
                int(std::lround(gtk_paper_size_get_height(paper, GTK_UNIT_MM) * 100)));
}

// The first visible print dialog among the top-level windows, or null; only the list itself is
// freed.
GtkPrintUnixDialog* ShownPrintDialog() {
  GtkPrintUnixDialog* shown = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w && !shown; w = w->next)
    if (GTK_IS_PRINT_UNIX_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
      shown = GTK_PRINT_UNIX_DIALOG(w->data);
  g_list_free(windows);
  return shown;
}

}  // namespace

// Any failure before the destination's info is copied gives -1; after that the answer is 0 unless
// a listed paper or the custom range matches. CUPS gives media sizes in hundredths of a
// millimetre, the units of size.
int PrinterTakesPaper(const char* printer, const wxSize& size) {
  cups_dest_t* dest = printer ? cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer, nullptr) : nullptr;
  if (!dest) return -1;
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  int takes = -1;
  if (info) {
    takes = 0;
    const int count =
        cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
    // Stops at the first paper that matches.
    for (int i = 0; i < count && !takes; ++i) {
      cups_size_t media;
      if (cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT,
                                  &media))
        takes = Close(wxSize(media.width, media.length), size);
    }
    // A custom range is listed as its smallest and its largest paper.
    wxSize smallest, largest;
    ipp_attribute_t* listed = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media");
    for (int i = 0; listed && i < ippGetCount(listed); ++i) {
      const char* name = ippGetString(listed, i, nullptr);
      const pwg_media_t* media = name ? pwgMediaForPWG(name) : nullptr;
      if (!media) continue;
      // A range counts only when a maximum was found, and each dimension must lie within its
      // bounds; 100 x 300 mm within 50 x 50 to 215 x 355 mm gives 1.
      if (std::strncmp(name, "custom_min_", 11) == 0)
        smallest = wxSize(media->width, media->length);
      if (std::strncmp(name, "custom_max_", 11) == 0) largest = wxSize(media->width, media->length);
    }
    if (largest.x > 0 && size.x >= smallest.x && size.y >= smallest.y && size.x <= largest.x &&
        size.y <= largest.y)
      takes = 1;
    cupsFreeDestInfo(info);
  }
  cupsFreeDests(1, dest);
  return takes;
}

struct SheetPaper::Hook {
  static gboolean Applied(GSignalInvocationHint*, guint count, const GValue* values,
                          gpointer self) {
    // values[0] is the emitting operation; returning TRUE keeps the hook for later emissions.
    if (count > 0 && G_VALUE_HOLDS(&values[0], GTK_TYPE_PRINT_OPERATION))
      static_cast<SheetPaper*>(self)->Check(GTK_PRINT_OPERATION(g_value_get_object(&values[0])));
    return TRUE;
  }
};

// Stored portrait, smaller side first: (2970, 2100) becomes (2100, 2970), to compare with the
// printers' portrait papers.
SheetPaper::SheetPaper(const wxSize& sheet)
    : m_sheet(std::min(sheet.x, sheet.y), std::max(sheet.x, sheet.y)) {
  // The operation's signals exist once its class does.
  m_class = g_type_class_ref(GTK_TYPE_PRINT_OPERATION);
  m_signal = g_signal_lookup("custom-widget-apply", GTK_TYPE_PRINT_OPERATION);
  // The hook carries this object's address and runs for every print operation in the process, so
  // it must go before the object does.
  if (m_signal) m_hook = g_signal_add_emission_hook(m_signal, 0, &Hook::Applied, this, nullptr);
}

SheetPaper::~SheetPaper() {
  if (m_hook) g_signal_remove_emission_hook(m_signal, m_hook);
  g_type_class_unref(m_class);
}

void SheetPaper::Check(void* job) {
  auto* operation = static_cast<GtkPrintOperation*>(job);
  // Cleared first, so a job with no dialog found, or whose printer takes the paper or cannot tell,
  // reports (0, 0) and no name.
  m_missing = wxSize();
  m_instead.clear();
  // GTK hands the settings named "cups-" on to CUPS as the job's options.
  if (GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation))
    gtk_print_settings_set(settings, "cups-print-scaling", "none");

  GtkPrintUnixDialog* dialog = ShownPrintDialog();
  GtkPrinter* printer = dialog ? gtk_print_unix_dialog_get_selected_printer(dialog) : nullptr;
  GtkPageSetup* setup = dialog ? gtk_print_unix_dialog_get_page_setup(dialog) : nullptr;
  if (!printer || !setup) return;
  const wxSize wanted = Hundredths(gtk_page_setup_get_paper_size(setup));
  // Returns both on 1 and on -1.
  if (PrinterTakesPaper(gtk_printer_get_name(printer), wanted) != 0) return;
  // 21590 hundredths gives 216 mm.
  m_missing = wxSize(int(std::lround(wanted.x / 100.0)), int(std::lround(wanted.y / 100.0)));

  // The job's page set-up is the dialog's: the printer's paper of the
  // sheet's size, with the printer's margins for it, in the page's
  // orientation.
  const wxSize sheet(m_sheet.x * 10, m_sheet.y * 10);
  GList* papers = gtk_printer_list_papers(printer);
  for (GList* p = papers; p; p = p->next) {
    GtkPageSetup* own = GTK_PAGE_SETUP(p->data);
    GtkPaperSize* paper = gtk_page_setup_get_paper_size(own);
    // Only the first paper within a millimetre of the sheet is used; with none, the set-up stays
    // as it was and the name stays empty.
    if (!m_instead.empty() || !Close(Hundredths(paper), sheet)) continue;
    gtk_page_setup_set_paper_size(setup, paper);
    const GtkUnit unit = GTK_UNIT_POINTS;
    gtk_page_setup_set_top_margin(setup, gtk_page_setup_get_top_margin(own, unit), unit);
    gtk_page_setup_set_bottom_margin(setup, gtk_page_setup_get_bottom_margin(own, unit), unit);
    gtk_page_setup_set_left_margin(setup, gtk_page_setup_get_left_margin(own, unit), unit);
    gtk_page_setup_set_right_margin(setup, gtk_page_setup_get_right_margin(own, unit), unit);
    m_instead = wxString::FromUTF8(gtk_paper_size_get_display_name(paper));
  }
  g_list_free_full(papers, g_object_unref);
}
