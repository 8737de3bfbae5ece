// The program under a German locale with a decimal comma (the test's set-up
// generates de_DE.UTF-8 and starts the program under LC_ALL): GTK's own file
// and print dialogs speak German, while the program's own texts and every
// number it shows or writes stay as they are.
#include "label/LabelDoc.h"
#include "printing/LblPrintWindow.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicStaticText.h"
#include "workspace/BasicDocFrame.h"

#include <gtk/gtk.h>
#include <wx/ffile.h>

#include <clocale>
#include <cstring>
#include <set>
#include <string>

namespace zdtest {
namespace {

void CollectTexts(GtkWidget* widget, std::set<std::string>& texts) {
  if (GTK_IS_LABEL(widget)) texts.insert(gtk_label_get_text(GTK_LABEL(widget)));
  if (GTK_IS_WINDOW(widget) && gtk_window_get_title(GTK_WINDOW(widget)))
    texts.insert(gtk_window_get_title(GTK_WINDOW(widget)));
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
          CollectTexts(child, *static_cast<std::set<std::string>*>(data));
        },
        &texts);
}

// Waits, from the main loop that the dialog's own run turns, for a GTK dialog
// of the type to show, keeps every text it shows and cancels it.
class DialogReader {
 public:
  // type: the GTK class name of the dialog.
  explicit DialogReader(const char* type) : m_type(type) {
    m_source = g_timeout_add(
        100, [](gpointer self) -> gboolean { return static_cast<DialogReader*>(self)->Look(); },
        this);
  }
  ~DialogReader() {
    if (m_source) g_source_remove(m_source);
  }
  const std::set<std::string>& Texts() const { return m_texts; }

 private:
  gboolean Look() {
    if (++m_ticks > 150) return Stop();
    GList* toplevels = gtk_window_list_toplevels();
    GtkWidget* shown = nullptr;
    for (GList* it = toplevels; it; it = it->next)
      if (std::strcmp(G_OBJECT_TYPE_NAME(it->data), m_type) == 0 &&
          gtk_widget_get_mapped(GTK_WIDGET(it->data)))
        shown = GTK_WIDGET(it->data);
    g_list_free(toplevels);
    // The print dialog fills its pages once it has looked for printers.
    if (!shown || ++m_seen < 10) return G_SOURCE_CONTINUE;
    CollectTexts(shown, m_texts);
    gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_CANCEL);
    return Stop();
  }
  gboolean Stop() {
    m_source = 0;
    return G_SOURCE_REMOVE;
  }

  const char* m_type;
  std::set<std::string> m_texts;
  unsigned m_source = 0;
  int m_ticks = 0, m_seen = 0;
};

class UserLocale : public PrintFixture {};

TEST_F(UserLocale, TheToolkitsDialogsSpeakTheUsersLanguage) {
  ASSERT_STREQ(std::getenv("LC_ALL"), "de_DE.UTF-8");
  {
    // "&Open Label": the document manager's file dialog.
    DialogReader reader("GtkFileChooserDialog");
    // The file dialog and the dialog it is made of.
    Dialogs().Answer(wxID_NONE);
    Dialogs().Answer(wxID_NONE);
    wxCommandEvent open(wxEVT_MENU, 6009);
    Frame()->GetEventHandler()->ProcessEvent(open);
    Pump(50);
    EXPECT_EQ(reader.Texts().count("Andere Orte"), 1u) << "the file dialog's places";
    EXPECT_EQ(reader.Texts().count("Other Locations"), 0u);
  }
  {
    // The Print button: GTK's print dialog, then the program's own message.
    OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
    DialogReader reader("GtkPrintUnixDialog");
    Dialogs().Clear();
    Dialogs().Answer(wxID_NONE);
    Dialogs().Answer(wxID_OK);
    Click(PrintWindow(), 6049);
    Pump(50);
    EXPECT_EQ(reader.Texts().count("Allgemein"), 1u) << "the print dialog's first page";
    EXPECT_EQ(reader.Texts().count("General"), 0u);
    ASSERT_EQ(Dialogs().shown.size(), 2u);
    EXPECT_EQ(Dialogs().shown[1].message, "You canceled printing");
    EXPECT_EQ(Dialogs().shown[1].title, "Printing");
  }
}

TEST_F(UserLocale, NumbersAndTheLabelFileStayAsTheyWere) {
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  EXPECT_EQ(wxString::Format("%.1f", 1.5), "1.5");

  // The calibration's read-out after one step down.
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  Click(PrintWindow(), 6051);
  EXPECT_EQ(PrintWindow()->YReadOut()->GetLabel(), "Y= 0.5 mm");

  // A label saved under a name beyond ASCII: the file is written, and the
  // name it keeps is in the file's 8-bit characters.
  LblFileContent content;
  content.type = 1;
  content.shapeName = "CDLBL_1";
  content.name = "Label";
  OpenLabel(content);
  const wxString path = m_dir + wxString::FromUTF8("/Grüße.tql");
  Dialogs().AnswerFile(path);
  ASSERT_TRUE(CurrentLabel()->SaveAs());
  wxFFile saved(path, "rb");
  std::string bytes(size_t(saved.Length()), '\0');
  saved.Read(bytes.data(), bytes.size());
  EXPECT_NE(bytes.find(std::string("Gr\xFC\xDF"
                                   "e.tql",
                                   9)),
            std::string::npos);
}

}  // namespace
}  // namespace zdtest
