// Stands in for the user at GTK's own print dialog (GtkPrintUnixDialog, which
// the toolkit runs inside its Print call and which no modal hook sees): waits
// for the dialog to show, picks the queue in its printer list where it shows
// another, waits for it to know the queue's details, makes the user's choices
// on its Page Setup tab, then clicks the
// Print button with the real pointer (XTest). A dialog that never gets there
// is cancelled, so that no test hangs in it.
#pragma once

#include <string>

class PrintDialogUser {
 public:
  // What the user changes in the dialog before printing.
  struct Choices {
    // Picks the page's paper again from the printer's own paper list, which
    // carries the printer's unprintable margins.
    bool paperFromPrinter = false;
    // A paper of the printer's list by the name the dialog shows (RA2);
    // empty keeps the one the dialog shows.
    std::string paperName;
    // A GTK page orientation; -1 keeps the one the dialog shows.
    int orientation = -1;
  };
  // The dialog's page set-up when Print was pressed (points).
  struct PageSetup {
    double left = -1, top = -1, right = -1, bottom = -1;
    int orientation = -1;
    // The paper: its name and its size, portrait.
    std::string paper;
    double paperWidth = -1, paperHeight = -1;
  };

  // Starts watching the toplevel windows from the main loop that the Print
  // call runs.
  PrintDialogUser(const std::string& queue, const Choices& choices, int timeoutMs = 20000);
  ~PrintDialogUser();
  PrintDialogUser(const PrintDialogUser&) = delete;
  PrintDialogUser& operator=(const PrintDialogUser&) = delete;

  // True once the dialog was seen and its Print button pressed.
  bool Pressed() const { return m_pressed; }
  // Why the dialog was cancelled; empty when all went well.
  const std::string& Error() const { return m_error; }
  const PageSetup& Printed() const { return m_printed; }

 private:
  static int Tick(void* self);
  bool Step();
  // Makes the choices in the dialog; false with m_error set when a control
  // or a paper is not there.
  bool Choose(void* dialog);

  std::string m_queue, m_error;
  Choices m_choices;
  PageSetup m_printed;
  bool m_chosen = false;
  int m_timeoutMs;
  long long m_start;
  unsigned m_source = 0;
  bool m_pointed = false, m_pressed = false;
  long long m_pressedAt = 0;
};
