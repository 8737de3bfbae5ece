// The document roads of the real program: opening a label while another is
// shown, a file that is not a label, saving under the same and a new name,
// and a save that cannot be written.
#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LabelFileFormat.h"
#include "label/LabelView.h"
#include "label/LblForm.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "tests/support/WxTest.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <string>

namespace {

class DocumentRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = wxFileName::CreateTempFileName("zd-doc");
    wxRemoveFile(m_dir);
    ASSERT_TRUE(wxFileName::Mkdir(m_dir));
    zdtest::Dialogs().Clear();
    zdtest::Log().Clear();
  }
  void TearDown() override {
    CloseAll();
    wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    zdtest::Dialogs().Clear();
  }

  static wxDocManager* Manager() { return wxGetApp().m_docManager; }
  static BasicDocFrame* Frame() { return wxGetApp().m_mainFrame; }
  static LabelDoc* Current() { return wxDynamicCast(Manager()->GetCurrentDocument(), LabelDoc); }

  static void CloseAll() {
    for (wxObject* doc : Manager()->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
    Manager()->CloseDocuments(true);
  }

  wxString Path(const wxString& name) const { return m_dir + "/" + name; }

  // A label file made with the codec itself.
  wxString WriteLabel(const wxString& file, const LblFileContent& content) const {
    const wxString path = Path(file);
    wxFileOutputStream out(path);
    EXPECT_TRUE(WriteLabelFile(out, content));
    return path;
  }

  wxString WriteBytes(const wxString& file, const std::string& bytes) const {
    const wxString path = Path(file);
    wxFFile f(path, "wb");
    f.Write(bytes.data(), bytes.size());
    return path;
  }

  static std::string ReadBytes(const wxString& path) {
    wxFFile f(path, "rb");
    std::string bytes(static_cast<size_t>(f.Length()), '\0');
    f.Read(bytes.data(), bytes.size());
    return bytes;
  }

  static LblFileContent SimpleLabel(int type, const wxString& shape, const wxString& name) {
    LblFileContent content;
    content.type = type;
    content.shapeName = shape;
    content.name = name;
    return content;
  }

  // "&Open Label" as the user chooses it, answering the file dialog.
  static void OpenThroughMenu(const wxString& path) {
    zdtest::Dialogs().AnswerFile(path);
    wxCommandEvent open(wxEVT_MENU, 6009);
    Frame()->GetEventHandler()->ProcessEvent(open);
    zdtest::Pump(20);
  }

  wxString m_dir;
};

TEST_F(DocumentRoads, OpeningALabelWhileAnotherIsShownKeepsOnlyTheNewOne) {
  OpenThroughMenu(WriteLabel("first.tql", SimpleLabel(1, "CDLBL_1", "First label")));
  ASSERT_NE(Current(), nullptr);
  LabelDoc* first = Current();
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : First label");
  EXPECT_EQ(Frame()->GetCurrentPage(), reinterpret_cast<wxWindow*>(Frame()->GetEditorPage()));

  LblFileContent second = SimpleLabel(4, "CDCASELBL_2", "Back insert");
  LblTextRecord text;
  text.base = {40, 50, 120, 40};
  text.text = "Track list";
  text.textRect = {4, 4, 112, 32};
  second.objects.emplace_back(std::move(text));
  LblPictureRecord image;
  image.base = {10, 10, 60, 30};
  second.objects.emplace_back(std::move(image));
  OpenThroughMenu(WriteLabel("second.tql", std::move(second)));

  ASSERT_EQ(Manager()->GetDocuments().GetCount(), 1u);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(doc, first);
  // The title is the name stored in the file, not the file's name.
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : Back insert");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->m_label.m_type, 4);
  ASSERT_NE(doc->m_label.m_form, nullptr);
  EXPECT_EQ(doc->m_label.m_form->m_name, "CDCASELBL_2");
  EXPECT_GT(doc->m_label.m_form->m_width, 0);
  ASSERT_EQ(doc->m_label.m_objects.size(), 2u);
  // Topmost first: the image was written last.
  EXPECT_NE(dynamic_cast<tqImagen*>(doc->m_label.m_objects[0]), nullptr);
  EXPECT_NE(dynamic_cast<tqTexto*>(doc->m_label.m_objects[1]), nullptr);
  EXPECT_EQ(doc->m_label.m_objects[0]->m_id, 2);
  EXPECT_EQ(doc->m_label.m_objects[1]->m_id, 1);
  LblEditWindow* canvas = Frame()->GetCanvas();
  EXPECT_EQ(canvas->m_view, doc->GetFirstView());
  EXPECT_EQ(canvas->m_activeObject, nullptr);
  EXPECT_TRUE(zdtest::Dialogs().shown.size() == 2u);  // the two file dialogs
}

TEST_F(DocumentRoads, AFileThatIsNoLabelShowsThreeBoxesAndKeepsTheOlderLabel) {
  OpenThroughMenu(WriteLabel("good.tql", SimpleLabel(2, "MINICDLBL_1", "Mini")));
  LabelDoc* good = Current();
  ASSERT_NE(good, nullptr);
  zdtest::Dialogs().Clear();

  zdtest::Dialogs().AnswerFile(WriteBytes("bad.tql", std::string("\4\0\0\0ZDL3", 8)));
  for (int i = 0; i < 3; ++i) zdtest::Dialogs().Answer(wxID_OK);
  wxCommandEvent open(wxEVT_MENU, 6009);
  Frame()->GetEventHandler()->ProcessEvent(open);

  const auto& shown = zdtest::Dialogs().shown;
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[1].title, "ERROR");
  EXPECT_EQ(shown[1].message, InvalidLabelFormatMessage());
  EXPECT_EQ(shown[2].title, "Loading Error");
  EXPECT_EQ(shown[2].message, "Internal error!\nThe label couldn't be loaded!!");
  EXPECT_EQ(shown[3].message, "Sorry, could not open this file.");

  ASSERT_EQ(Manager()->GetDocuments().GetCount(), 1u);
  EXPECT_EQ(Current(), good);
  EXPECT_EQ(Frame()->GetCanvas()->m_view, good->GetFirstView());
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : Mini");
}

TEST_F(DocumentRoads, SaveAsNamesTheLabelAfterTheFileAndSaveKeepsThatName) {
  OpenThroughMenu(WriteLabel("start.tql", SimpleLabel(5, "DVDCASELBL_1", "Start")));
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);

  const wxString target = Path("renamed");
  zdtest::Dialogs().AnswerFile(target);
  ASSERT_TRUE(doc->SaveAs());
  // The default extension is added; the name written is the new title.
  const wxString written = target + ".tql";
  ASSERT_TRUE(wxFileExists(written));
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : renamed.tql");
  const std::string bytes = ReadBytes(written);
  LblReadResult read =
      ReadLabelFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  ASSERT_TRUE(read.IsOk());
  EXPECT_EQ(read.content.name, "renamed.tql");
  EXPECT_EQ(read.content.shapeName, "DVDCASELBL_1");
  EXPECT_FALSE(doc->IsModified());

  doc->Modify(true);
  ASSERT_TRUE(doc->Save());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : renamed.tql");
}

// A folder the program cannot write into: immutable for root (who ignores
// permissions), read-only for everybody else.
class LockedFolder {
 public:
  explicit LockedFolder(const wxString& dir) : m_dir(dir) {
    m_root = geteuid() == 0;
    const std::string cmd = m_root ? "chattr +i '" + std::string(dir.utf8_str()) + "'"
                                   : "chmod 0555 '" + std::string(dir.utf8_str()) + "'";
    m_locked = std::system(cmd.c_str()) == 0;
  }
  ~LockedFolder() {
    const std::string cmd = m_root ? "chattr -i '" + std::string(m_dir.utf8_str()) + "'"
                                   : "chmod 0755 '" + std::string(m_dir.utf8_str()) + "'";
    if (m_locked && std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not unlock " << m_dir;
  }
  bool IsLocked() const { return m_locked; }

 private:
  wxString m_dir;
  bool m_root = false;
  bool m_locked = false;
};

TEST_F(DocumentRoads, ASaveThatCannotBeWrittenLeavesTheOldFileAsItWas) {
  const wxString path = WriteLabel("kept.tql", SimpleLabel(3, "BCCDLBL_2", "Kept"));
  const std::string before = ReadBytes(path);
  OpenThroughMenu(path);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  doc->Modify(true);

  bool saved = true;
  {
    LockedFolder lock(m_dir);
    if (!lock.IsLocked()) GTEST_SKIP() << "cannot make a folder unwritable here";
    saved = doc->Save();
  }
  EXPECT_FALSE(saved);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(zdtest::Log().Errors().empty());
  zdtest::Log().Clear();
}

}  // namespace
