// The paper a label sheet is printed on. A layout may ask for a paper taller
// than its sheet, which a printer whose driver knows only named papers (no
// custom sizes) cannot give: CUPS then shrinks the page onto the printer's
// own paper without a word, or, asked not to scale, centres it there, and
// either way the labels miss their places on the pre-cut sheet.
//
// While a SheetPaper lives, the print jobs that GTK's print dialog starts ask
// CUPS never to scale their pages, and on a printer that cannot take the
// job's paper they print on the printer's paper of the sheet's own size
// instead, where it has one (the labels land on their places), else at their
// size on the printer's own paper. The dialog makes a job's settings afresh
// from its own controls; a program can add to them only in the print
// operation's "custom-widget-apply", emitted between the dialog and the job,
// which is where this looks at the chosen printer and paper.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class SheetPaper {
 public:
  // sheet: the label sheet's size in tenths of a millimetre.
  explicit SheetPaper(const wxSize& sheet);
  ~SheetPaper();
  SheetPaper(const SheetPaper&) = delete;
  SheetPaper& operator=(const SheetPaper&) = delete;

  // The paper (whole millimetres) that the last job asked for and its
  // printer could not take; (0, 0) when it had it or the print system could
  // not tell.
  wxSize Missing() const { return m_missing; }
  // The printer's paper the job was printed on instead; empty when it went
  // unscaled onto whatever paper the printer has.
  const wxString& Instead() const { return m_instead; }

 private:
  struct Hook;
  friend struct Hook;
  // Looks at a job's printer and paper as its dialog closes.
  void Check(void* operation);

  wxSize m_sheet;
  wxSize m_missing;
  wxString m_instead;
  void* m_class = nullptr;
  unsigned m_signal = 0;
  unsigned long m_hook = 0;
};

// Whether the CUPS printer of that name can take paper of size (hundredths
// of a millimetre, portrait): one of its papers within a millimetre, or a
// size within its custom range. 1 yes, 0 no, -1 when CUPS cannot tell.
int PrinterTakesPaper(const char* printer, const wxSize& size);
