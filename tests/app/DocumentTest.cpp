// The document roads of the real program: opening a label while another is
// shown, a file that is not a label, saving under the same and a new name,
// and a save that cannot be written.
#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LabelFileFormat.h"
#include "label/LabelView.h"
#include "label/LblForm.h"
#include "objects/PictureFile.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "tests/support/PictureRecords.h"
#include "tests/support/ShownToplevel.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicPanel.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/imaggif.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <grp.h>
#include <gtk/gtk.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

// Blocks of at least g_watchedSize bytes asked of the allocator while it is
// set: a save that copies a picture first takes one as large as its pixels.
// The address sanitizer's allocator keeps its own count of nothing we can
// read, so its builds leave malloc alone.
namespace {
std::atomic<std::size_t> g_watchedSize{0};
std::atomic<int> g_watchedBlocks{0};
}  // namespace
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBlocksWatched = false;
#else
constexpr bool kBlocksWatched = true;
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* malloc(std::size_t size) {
  const std::size_t watched = g_watchedSize.load(std::memory_order_relaxed);
  if (watched != 0 && size >= watched) ++g_watchedBlocks;
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  const std::size_t watched = g_watchedSize.load(std::memory_order_relaxed);
  if (watched != 0 && size != 0 && count >= watched / size) ++g_watchedBlocks;
  return __libc_calloc(count, size);
}
#endif

namespace {

// Stands in for the user at GTK's own save dialog, which the toolkit runs
// inside its modal call: once the dialog is on screen and has the keyboard,
// selects the name it shows and types another with the X server's real
// keyboard, then presses Return. A dialog that never gets there is
// cancelled, so that no test hangs in it.
class SaveDialogTypist {
 public:
  explicit SaveDialogTypist(std::string name) : m_name(std::move(name)) {
    m_source = g_timeout_add(50, &SaveDialogTypist::Tick, this);
  }
  ~SaveDialogTypist() {
    if (m_source) g_source_remove(m_source);
  }
  SaveDialogTypist(const SaveDialogTypist&) = delete;
  SaveDialogTypist& operator=(const SaveDialogTypist&) = delete;

  bool Typed() const { return m_typed; }

 private:
  static GtkWidget* ShownDialog() { return zdtest::ShownToplevel(GTK_TYPE_FILE_CHOOSER_DIALOG); }

  static void Key(Display* display, KeySym sym, bool control = false) {
    const KeyCode ctrl = XKeysymToKeycode(display, XK_Control_L);
    if (control) XTestFakeKeyEvent(display, ctrl, True, 0);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), True, 0);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), False, 0);
    if (control) XTestFakeKeyEvent(display, ctrl, False, 0);
  }

  static gboolean Tick(gpointer data) {
    auto* self = static_cast<SaveDialogTypist*>(data);
    GtkWidget* dialog = ShownDialog();
    // Some ticks with the keyboard first, so that the name field has it.
    if (dialog && gtk_window_is_active(GTK_WINDOW(dialog)) && ++self->m_activeTicks > 6) {
      Display* display = GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(dialog));
      Key(display, XK_a, true);
      for (const char c : self->m_name) Key(display, XStringToKeysym(std::string(1, c).c_str()));
      Key(display, XK_Return);
      XFlush(display);
      self->m_typed = true;
    } else if (++self->m_ticks < 400) {
      return G_SOURCE_CONTINUE;
    } else if (dialog) {
      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    }
    self->m_source = 0;
    return G_SOURCE_REMOVE;
  }

  std::string m_name;
  guint m_source = 0;
  int m_ticks = 0, m_activeTicks = 0;
  bool m_typed = false;
};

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

  static std::string MinimalFileBytes() {
    wxMemoryOutputStream out;
    WriteLabelFile(out, SimpleLabel(1, "CDLBL_1", "Notes"));
    std::string bytes(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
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

  static void Menu(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    Frame()->GetEventHandler()->ProcessEvent(command);
  }

  // A press and a release on an object, as the canvas hands them on.
  static void Click(tqObjeto* object) {
    const wxPoint at(object->GetSize().x / 2, object->GetSize().y / 2);
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent event(type);
      event.SetPosition(at);
      event.SetEventObject(object);
      object->ProcessMouseEvent(event);
    }
  }

  // A picture record of w x h pixels, all different from their neighbours.
  static LblPictureRecord Picture(const LblRect& rect, int w, int h) {
    return zdtest::PictureRecord(rect, w, h, [](std::size_t i) { return i * 7 + i / 251; });
  }

  // A label with one image of a picture, as the editor makes them.
  static LblFileContent LabelWithImage(const wxString& name) {
    LblFileContent content = SimpleLabel(1, "CDLBL_1", name);
    content.objects.emplace_back(Picture({40, 40, 64, 48}, 16, 12));
    return content;
  }

  static LblFileContent ReadFile(const wxString& path) {
    const std::string bytes = ReadBytes(path);
    LblReadResult read =
        ReadLabelFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_TRUE(read.IsOk()) << path;
    return std::move(read.content);
  }

  static bool IsLink(const wxString& path) {
    struct stat info;
    return ::lstat(path.fn_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }

  wxString m_dir;
  const bool m_root = geteuid() == 0;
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

// File > Save Label As... in GTK's own dialog, with a name typed without
// ".tql": the label is written under the name with the extension, and the
// recent files list that file, not the name as it was typed.
TEST_F(DocumentRoads, SaveAsWithoutTheExtensionListsTheFileWritten) {
  OpenThroughMenu(WriteLabel("start.tql", SimpleLabel(5, "DVDCASELBL_1", "Start")));
  ASSERT_NE(Current(), nullptr);
  // The toolkit's dialog and GTK's under it are shown for real.
  zdtest::Dialogs().Answer(wxID_NONE);
  zdtest::Dialogs().Answer(wxID_NONE);
  {
    SaveDialogTypist user("typed");
    Menu(wxID_SAVEAS);
    ASSERT_TRUE(user.Typed());
  }
  ASSERT_TRUE(wxFileExists(Path("typed.tql")));
  EXPECT_FALSE(wxFileExists(Path("typed")));
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : typed.tql");

  const auto listed = [this](const char* name) {
    gchar* uri = g_filename_to_uri(Path(name).fn_str(), nullptr, nullptr);
    const bool has = gtk_recent_manager_has_item(gtk_recent_manager_get_default(), uri);
    g_free(uri);
    return has;
  };
  EXPECT_TRUE(zdtest::PumpUntil([&] { return listed("typed.tql") && !listed("typed"); }, 5000));
  // GTK lists what its dialog chose in the background: give it the time.
  zdtest::Pump(1500);
  EXPECT_TRUE(listed("typed.tql"));
  EXPECT_FALSE(listed("typed"));
}

// The dialog asks before it replaces the file it was given; with the
// extension added, the file written is another one, which is asked about
// too: No goes back to the dialog, Yes replaces it.
TEST_F(DocumentRoads, SaveAsAsksBeforeReplacingTheFileTheExtensionNames) {
  OpenThroughMenu(WriteLabel("start.tql", SimpleLabel(5, "DVDCASELBL_1", "Start")));
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  const wxString other = WriteLabel("other.tql", LabelWithImage("Other"));
  const std::string before = ReadBytes(other);
  zdtest::Dialogs().Clear();

  zdtest::Dialogs().AnswerFile(Path("other"));
  zdtest::Dialogs().Answer(wxID_NO);
  zdtest::Dialogs().Answer(wxID_CANCEL);  // the dialog again
  EXPECT_FALSE(doc->SaveAs());
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 3u);
  EXPECT_EQ(zdtest::Dialogs().shown[1].title, "Save As");
  EXPECT_EQ(zdtest::Dialogs().shown[1].message,
            "A file named \"other.tql\" already exists.\nDo you want to replace it?");
  EXPECT_EQ(ReadBytes(other), before);
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : Start");

  zdtest::Dialogs().Clear();
  zdtest::Dialogs().AnswerFile(Path("other"));
  zdtest::Dialogs().Answer(wxID_YES);
  EXPECT_TRUE(doc->SaveAs());
  EXPECT_EQ(zdtest::Dialogs().shown.size(), 2u);
  EXPECT_EQ(ReadFile(other).name, "other.tql");
  EXPECT_TRUE(ReadFile(other).objects.empty());
}

// A folder or file the program cannot write: immutable for root (who
// ignores permissions), read-only for everybody else.
class Locked {
 public:
  explicit Locked(const wxString& path) : m_path(path) {
    m_root = geteuid() == 0;
    struct stat info;
    m_mode = ::stat(path.fn_str(), &info) == 0 ? info.st_mode & 07777 : 0755;
    const std::string cmd = m_root ? "chattr +i '" + std::string(path.utf8_str()) + "'"
                                   : "chmod a-w '" + std::string(path.utf8_str()) + "'";
    m_locked = std::system(cmd.c_str()) == 0;
  }
  ~Locked() {
    const bool unlocked =
        m_root ? std::system(("chattr -i '" + std::string(m_path.utf8_str()) + "'").c_str()) == 0
               : ::chmod(m_path.fn_str(), m_mode) == 0;
    if (m_locked && !unlocked) ADD_FAILURE() << "could not unlock " << m_path;
  }
  bool IsLocked() const { return m_locked; }

 private:
  wxString m_path;
  mode_t m_mode = 0;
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
  zdtest::Dialogs().Answer(wxID_OK);
  {
    Locked folder(m_dir), file(path);
    if (!folder.IsLocked() || !file.IsLocked())
      GTEST_SKIP() << "cannot make a file unwritable here";
    saved = doc->Save();
  }
  EXPECT_FALSE(saved);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(ReadBytes(path), before);
  // The system's reason, in the program's own box.
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 2u);
  EXPECT_EQ(zdtest::Dialogs().shown[1].title, "Saving Error");
  EXPECT_TRUE(zdtest::Dialogs().shown[1].message.StartsWith("The label couldn't be saved to \""))
      << zdtest::Dialogs().shown[1].message;
  EXPECT_TRUE(zdtest::Dialogs().shown[1].message.EndsWith(std::strerror(m_root ? EPERM : EACCES)))
      << zdtest::Dialogs().shown[1].message;
}

// Root ignores permissions: a case about what an ordinary user may do runs
// again as nobody, in a program of its own on the same X server, given the
// folder that root prepared (files of another owner need root to be made).
constexpr uid_t kNobody = 65534;

class OrdinaryUser : public DocumentRoads {
 protected:
  // The folder a run as nobody was given; empty in the first run.
  static wxString GivenFolder() {
    const char* given = std::getenv("ZD_ORDINARY_USER_FOLDER");
    return given ? wxString::FromUTF8(given) : wxString();
  }
  // Whether this run is the one that does what the user does: the run as
  // nobody, or the only run when the tests do not run as root.
  static bool ActsAsTheUser() { return !GivenFolder().empty() || geteuid() != 0; }

  void SetUp() override {
    DocumentRoads::SetUp();
    if (!GivenFolder().empty()) m_dir = GivenFolder();
  }
  void TearDown() override {
    if (GivenFolder().empty()) return DocumentRoads::TearDown();
    CloseAll();  // root's run removes the folder
    zdtest::Dialogs().Clear();
  }

  uid_t User() const { return geteuid() == 0 ? kNobody : geteuid(); }
  gid_t Group() const { return geteuid() == 0 ? kNobody : getegid(); }

  // Gives the folder to the user and runs this case again as that user.
  void RunAsNobody() {
    // A home of its own, where GTK keeps the recent files.
    for (const char* folder : {"home", "home/.local", "home/.local/share"}) {
      ASSERT_EQ(::mkdir(Path(folder).fn_str(), 0700), 0);
      ASSERT_EQ(::chown(Path(folder).fn_str(), User(), Group()), 0);
    }
    ASSERT_EQ(::chown(m_dir.fn_str(), User(), Group()), 0);
    if (geteuid() != 0) return;
    const testing::TestInfo* self = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + self->test_suite_name() + "." + self->name();
    const std::string folder(m_dir.fn_str());
    // Started where the program was: earlier cases' file dialogs moved into
    // folders that are gone now.
    const std::string start(wxGetApp().GetAppDirectory().fn_str());
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(start.c_str()) != 0) ::_exit(126);
      ::setenv("ZD_ORDINARY_USER_FOLDER", folder.c_str(), 1);
      ::setenv("HOME", (folder + "/home").c_str(), 1);
      ::unsetenv("XDG_RUNTIME_DIR");
      ::unsetenv("XDG_DATA_HOME");
      if (::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
          ::setresuid(kNobody, kNobody, kNobody) == 0)
        ::execl("/proc/self/exe", "test_app_documents", filter.c_str(), nullptr);
      ::_exit(127);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run as nobody failed";
  }
};

// File > Save does what a direct write of the file would: a label with a
// second name keeps it, and a file the user may not write (made read-only,
// of another owner) is refused with the system's reason in the program's box.
TEST_F(OrdinaryUser, SavingDoesWhatADirectWriteWould) {
  struct Case {
    const char* name;
    bool others;  // another owner's: root's
    mode_t mode;
    int error;
  };
  const Case cases[] = {
      {"pair.tql", false, 0644, 0},  // with a second name, "pair-too.tql"
      {"readonly.tql", false, 0444, EACCES},
      {"another.tql", true, 0644, EACCES},
  };
  // Without root no file of another owner can be made.
  const bool others = geteuid() == 0 || !GivenFolder().empty();

  if (GivenFolder().empty()) {
    for (const Case& c : cases) {
      if (c.others && !others) continue;
      WriteLabel(c.name, LabelWithImage(c.name));
      ASSERT_EQ(::chown(Path(c.name).fn_str(), c.others ? 0 : User(), c.others ? 0 : Group()), 0);
      ASSERT_EQ(::chmod(Path(c.name).fn_str(), c.mode), 0);
    }
    ASSERT_EQ(::link(Path("pair.tql").fn_str(), Path("pair-too.tql").fn_str()), 0);
    RunAsNobody();
  }
  if (ActsAsTheUser()) {
    for (const Case& c : cases) {
      if (c.others && !others) continue;
      SCOPED_TRACE(c.name);
      OpenThroughMenu(Path(c.name));
      LabelDoc* doc = Current();
      ASSERT_NE(doc, nullptr);
      Menu(6020);  // Objects > Insert text
      zdtest::Dialogs().Clear();
      if (c.error) zdtest::Dialogs().Answer(wxID_OK);
      Menu(wxID_SAVE);
      EXPECT_EQ(doc->IsModified(), c.error != 0);
      if (c.error) {
        ASSERT_EQ(zdtest::Dialogs().shown.size(), 1u);
        EXPECT_EQ(zdtest::Dialogs().shown[0].title, "Saving Error");
        EXPECT_EQ(zdtest::Dialogs().shown[0].message,
                  wxString::Format("The label couldn't be saved to \"%s\":\n%s", Path(c.name),
                                   std::strerror(c.error)));
      } else {
        EXPECT_TRUE(zdtest::Dialogs().shown.empty());
      }
      doc->Modify(false);
    }
  }
  if (!GivenFolder().empty()) return;

  // What the files hold now.
  for (const Case& c : cases) {
    if (c.others && !others) continue;
    SCOPED_TRACE(c.name);
    struct stat info;
    ASSERT_EQ(::stat(Path(c.name).fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(info.st_uid, c.others ? 0 : User());
    EXPECT_EQ(ReadFile(Path(c.name)).objects.size(), c.error ? 1u : 2u);
  }
  struct stat one, other;
  ASSERT_EQ(::stat(Path("pair.tql").fn_str(), &one), 0);
  ASSERT_EQ(::stat(Path("pair-too.tql").fn_str(), &other), 0);
  EXPECT_EQ(one.st_ino, other.st_ino);
  EXPECT_EQ(one.st_nlink, 2u);
  EXPECT_EQ(ReadFile(Path("pair-too.tql")).objects.size(), 2u);
}

// File > Open Label of a label the user may not read: the framework's words
// and the system's reason, after the file dialog and before nothing else.
TEST_F(OrdinaryUser, ALabelThatMayNotBeReadSaysWhy) {
  if (GivenFolder().empty()) {
    WriteLabel("private.tql", LabelWithImage("Private"));
    ASSERT_EQ(::chown(Path("private.tql").fn_str(), User(), Group()), 0);
    ASSERT_EQ(::chmod(Path("private.tql").fn_str(), 0), 0);
    RunAsNobody();
  }
  if (!ActsAsTheUser()) return;
  zdtest::Dialogs().AnswerFile(Path("private.tql"));
  zdtest::Dialogs().Answer(wxID_OK);
  Menu(6009);
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 2u);
  EXPECT_EQ(zdtest::Dialogs().shown[1].title, "File error");
  EXPECT_EQ(zdtest::Dialogs().shown[1].message,
            wxString("Sorry, could not open this file.\n") + std::strerror(EACCES));
  EXPECT_TRUE(Manager()->GetDocuments().IsEmpty() ||
              Current()->GetFilename() != Path("private.tql"));
}

TEST_F(DocumentRoads, WhatTheEditorMadeIsSavedAndReadBackWhole) {
  const wxString path = WriteLabel("many.tql", LabelWithImage("Many"));
  OpenThroughMenu(path);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->m_label.m_objects.size(), 1u);

  // Edit > Copy of the image, then Edit > Paste until the label holds 5000.
  Click(doc->m_label.m_objects.front());
  ASSERT_EQ(Frame()->GetCanvas()->m_activeObject, doc->m_label.m_objects.front());
  Menu(6024);
  for (int i = 1; i < 5000; ++i) Menu(6026);
  ASSERT_EQ(doc->m_label.m_objects.size(), 5000u);

  // Objects > Insert text, and a text of 2 MiB typed into its editor.
  Menu(6020);
  ASSERT_EQ(doc->m_label.m_objects.size(), 5001u);
  auto* text = dynamic_cast<tqTexto*>(doc->m_label.m_objects.front());
  ASSERT_NE(text, nullptr);
  if (!text->m_editor) {
    wxMouseEvent twice(wxEVT_LEFT_DCLICK);
    twice.SetPosition(wxPoint(10, 10));
    twice.SetEventObject(text);
    text->ProcessMouseEvent(twice);
  }
  ASSERT_TRUE(text->m_editor);
  wxString typed;
  while (typed.length() < 2u * 1024 * 1024) typed += "Track list of the second disc\n";
  text->m_editor->SetValue(typed);
  ASSERT_TRUE(doc->IsModified());

  // Ctrl+S: no box, the file holds every object.
  Frame()->Raise();
  zdtest::Pump(50);
  wxUIActionSimulator().Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(zdtest::PumpUntil([doc] { return !doc->IsModified(); }, 20000));
  EXPECT_TRUE(zdtest::Dialogs().shown.size() == 1u);  // the open's file dialog
  EXPECT_FALSE(doc->IsModified());
  const LblFileContent saved = ReadFile(path);
  ASSERT_EQ(saved.objects.size(), 5001u);
  EXPECT_EQ(std::get<LblTextBox>(saved.objects.back())->text, typed);

  // And it opens again as it was.
  OpenThroughMenu(path);
  LabelDoc* reopened = Current();
  ASSERT_NE(reopened, nullptr);
  EXPECT_NE(reopened, doc);
  ASSERT_EQ(reopened->m_label.m_objects.size(), 5001u);
  auto* readText = dynamic_cast<tqTexto*>(reopened->m_label.m_objects.front());
  ASSERT_NE(readText, nullptr);
  EXPECT_EQ(readText->m_text, typed);
  EXPECT_NE(dynamic_cast<tqImagen*>(reopened->m_label.m_objects.back()), nullptr);
}

TEST_F(DocumentRoads, OpeningTheLabelShownReadsItAgainOnceTheChangesAreDeclined) {
  const wxString path = WriteLabel("v1.tql", LabelWithImage("Version one"));
  OpenThroughMenu(path);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  Menu(6020);  // Objects > Insert text
  ASSERT_EQ(doc->m_label.m_objects.size(), 2u);
  ASSERT_TRUE(doc->IsModified());
  zdtest::Dialogs().Clear();

  // File > Open Label: "No" to keeping the changes, then the same file.
  zdtest::Dialogs().Answer(wxID_NO);
  OpenThroughMenu(path);
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 2u);
  EXPECT_TRUE(zdtest::Dialogs().shown[0].message.StartsWith("Do you want to save changes"));

  ASSERT_EQ(Manager()->GetDocuments().GetCount(), 1u);
  LabelDoc* reread = Current();
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->m_label.m_objects.size(), 1u);
  EXPECT_NE(dynamic_cast<tqImagen*>(reread->m_label.m_objects.front()), nullptr);
  EXPECT_FALSE(reread->IsModified());
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : Version one");
  EXPECT_EQ(Frame()->GetCanvas()->m_view, reread->GetFirstView());
}

TEST_F(DocumentRoads, AFileThatIsNoLabelByItsNameIsRefusedAndTheLabelStaysAsItWas) {
  const wxString path = WriteLabel("shown.tql", LabelWithImage("Shown"));
  const wxString notes = WriteBytes("notes.txt", std::string(MinimalFileBytes()));
  for (const bool modified : {false, true}) {
    SCOPED_TRACE(modified);
    OpenThroughMenu(path);
    LabelDoc* doc = Current();
    ASSERT_NE(doc, nullptr);
    if (modified) Menu(6020);
    const std::size_t objects = doc->m_label.m_objects.size();
    zdtest::Dialogs().Clear();

    if (modified) zdtest::Dialogs().Answer(wxID_NO);
    zdtest::Dialogs().AnswerFile(notes);
    zdtest::Dialogs().Answer(wxID_OK);
    Menu(6009);
    const auto& shown = zdtest::Dialogs().shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, "File error");
    EXPECT_EQ(shown.back().message,
              wxString::Format("The format of file '%s' couldn't be determined.", notes));
    EXPECT_EQ(Current(), doc);
    EXPECT_EQ(doc->m_label.m_objects.size(), objects);
    EXPECT_EQ(doc->IsModified(), modified);
    EXPECT_EQ(Frame()->GetCanvas()->m_view, doc->GetFirstView());
    doc->Modify(false);
  }
  // The extension in capitals is a label's all the same.
  const wxString capitals = Path("SHOUT.TQL");
  ASSERT_TRUE(wxRenameFile(path, capitals));
  OpenThroughMenu(capitals);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : Shown");
}

// Nothing is opened that is not a regular file: a pipe would block the
// program until something wrote to it.
TEST_F(DocumentRoads, PipesAreRefusedWithoutWaiting) {
  OpenThroughMenu(WriteLabel("kept.tql", SimpleLabel(2, "MINICDLBL_1", "Kept")));
  LabelDoc* kept = Current();
  ASSERT_NE(kept, nullptr);
  const wxString labelPipe = Path("pipe.tql");
  const wxString picturePipe = Path("x.png");
  ASSERT_EQ(::mkfifo(labelPipe.fn_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(picturePipe.fn_str(), 0600), 0);
  ::alarm(60);  // a blocked open ends the run instead of hanging it
  zdtest::Dialogs().Clear();

  zdtest::Dialogs().AnswerFile(labelPipe);
  zdtest::Dialogs().Answer(wxID_OK);
  Menu(6009);
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 2u);
  EXPECT_EQ(zdtest::Dialogs().shown[1].message, "Sorry, could not open this file.");
  EXPECT_EQ(Current(), kept);
  EXPECT_EQ(Manager()->GetDocuments().GetCount(), 1u);
  zdtest::Dialogs().Clear();

  // Objects > Insert image from file, given a pipe named x.png.
  zdtest::Dialogs().AnswerFile(picturePipe);
  zdtest::Dialogs().Answer(wxID_OK);
  Menu(6012);
  ::alarm(0);
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 2u);
  EXPECT_EQ(zdtest::Dialogs().shown[1].title, "File Error");
  EXPECT_TRUE(kept->m_label.m_objects.empty() ||
              !dynamic_cast<tqImagen*>(kept->m_label.m_objects.front())->GetBitmap().IsOk());
}

TEST_F(DocumentRoads, SavingThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
  ASSERT_TRUE(wxFileName::Mkdir(Path("real")));
  const wxString real = WriteLabel("real/disc.tql", LabelWithImage("Disc"));
  const wxString link = Path("disc.tql");
  const wxString dangling = Path("later.tql");
  ASSERT_EQ(::symlink("real/disc.tql", link.fn_str()), 0);
  ASSERT_EQ(::symlink("real/later.tql", dangling.fn_str()), 0);

  OpenThroughMenu(link);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  Menu(6020);
  Menu(wxID_SAVE);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(IsLink(link));
  EXPECT_EQ(ReadFile(real).objects.size(), 2u);

  // File > Save Label As..., onto a link whose file does not exist yet.
  zdtest::Dialogs().AnswerFile(dangling);
  Menu(wxID_SAVEAS);
  EXPECT_TRUE(IsLink(dangling));
  const LblFileContent written = ReadFile(Path("real/later.tql"));
  EXPECT_EQ(written.name, "later.tql");
  EXPECT_EQ(written.objects.size(), 2u);
}

TEST_F(DocumentRoads, TheLongestFileNamesCanBeSaved) {
  OpenThroughMenu(WriteLabel("short.tql", SimpleLabel(1, "CDLBL_2", "Short")));
  ASSERT_NE(Current(), nullptr);
  for (const std::size_t length : {254u, 255u}) {
    const wxString name = wxString(length - 4, 'n') + ".tql";
    zdtest::Dialogs().AnswerFile(Path(name));
    Menu(wxID_SAVEAS);
    ASSERT_TRUE(wxFileExists(Path(name))) << length;
    EXPECT_EQ(ReadFile(Path(name)).name, name);
    EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : " + name);
  }
}

// A file size limit stands in for a full disk: the write fails with the
// system's reason, which the user is told.
TEST_F(DocumentRoads, ASaveThatRunsOutOfRoomSaysWhy) {
  const wxString path = WriteLabel("room.tql", LabelWithImage("Room"));
  const std::string before = ReadBytes(path);
  OpenThroughMenu(path);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  Menu(6024);
  for (int i = 0; i < 200; ++i) Menu(6026);
  zdtest::Dialogs().Clear();

  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = before.size() + 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  zdtest::Dialogs().Answer(wxID_OK);
  Menu(wxID_SAVE);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  ASSERT_EQ(zdtest::Dialogs().shown.size(), 1u);
  EXPECT_EQ(zdtest::Dialogs().shown[0].title, "Saving Error");
  EXPECT_EQ(
      zdtest::Dialogs().shown[0].message,
      wxString::Format("The label couldn't be saved to \"%s\":\n%s", path, std::strerror(EFBIG)));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(ReadBytes(path), before);
  wxArrayString left;
  wxDir::GetAllFiles(m_dir, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
  EXPECT_EQ(left.size(), 1u);
}

TEST_F(DocumentRoads, NamesAndDepthsComeBackAsTheFileHasThem) {
  // A name with a NUL and a tab, a background stored at depth 8 and an image
  // at depth 16.
  LblFileContent content = LabelWithImage(wxString("Side A\0Side B\tend", 17));
  std::get<LblPictureRecord>(content.objects[0]).depth = 16;
  LblPictureRecord background;
  background.base = {0, 0, 100, 100};
  background.pictureWidth = 4;
  background.pictureHeight = 4;
  background.depth = 8;
  background.pixels = LblPixelBuffer::Allocate(4 * 4 * 3);
  std::memset(background.pixels.Data(), 0x80, background.pixels.Size());
  content.background = std::move(background);
  const wxString path = WriteLabel("depths.tql", content);
  OpenThroughMenu(path);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);

  // The title shows the whole name, the controls as their symbols.
  const wxString shown = wxString::FromUTF8(gtk_window_get_title(GTK_WINDOW(Frame()->GetHandle())));
  EXPECT_EQ(shown, wxString::FromUTF8("Zandoria V2.0 : Side A\xE2\x90\x80Side B\xE2\x90\x89"
                                      "end"));

  doc->Modify(true);
  Menu(wxID_SAVE);
  const LblFileContent saved = ReadFile(path);
  EXPECT_EQ(saved.name, content.name);
  ASSERT_TRUE(saved.background);
  EXPECT_EQ(saved.background->depth, 8);
  EXPECT_EQ(std::get<LblPictureRecord>(saved.objects[0]).depth, 16);
}

// The file may hold any Int32 in a rectangle; the objects get it within the
// range their geometry can compute in (UBSan reports an overflow otherwise).
TEST_F(DocumentRoads, RectanglesOfAnySizeOpen) {
  LblFileContent content = LabelWithImage("Far away");
  std::get<LblPictureRecord>(content.objects[0]).base = {INT32_MIN, INT32_MAX, INT32_MAX,
                                                         INT32_MIN};
  LblTextRecord text;
  text.base = {INT32_MAX, -5, INT32_MIN, INT32_MAX};
  text.text = "Far";
  text.textRect = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  content.objects.emplace_back(std::move(text));
  OpenThroughMenu(WriteLabel("far.tql", content));
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->m_label.m_objects.size(), 2u);
  EXPECT_EQ(doc->m_label.m_objects[1]->GetRect(), wxRect(-(1 << 20), 1 << 20, 1 << 20, -(1 << 20)));
  EXPECT_EQ(doc->m_label.m_objects[0]->m_pos, wxPoint(1 << 20, -5));
  Frame()->GetCanvas()->Refresh();
  Frame()->GetCanvas()->Update();
  zdtest::Pump(50);
}

// A label of pictures saved again as it was read keeps every byte: pictures
// of odd widths (rows that no word boundary ends), background and images.
// A gallery background, whose rows the toolkit keeps padded, is written
// pixel for pixel as it shows.
TEST_F(DocumentRoads, ALabelSavedAgainKeepsEveryByte) {
  LblFileContent content = SimpleLabel(1, "CDLBL_1", "Same bytes");
  content.background = Picture({0, 0, 300, 200}, 33, 21);
  content.objects.emplace_back(Picture({40, 40, 64, 48}, 17, 5));
  content.objects.emplace_back(Picture({100, 20, 30, 30}, 1, 3));
  const wxString path = WriteLabel("same.tql", content);
  const std::string before = ReadBytes(path);
  OpenThroughMenu(path);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  doc->Modify(true);
  Menu(wxID_SAVE);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(ReadBytes(path) == before);

  tqFondo gallery("IDR_LRG_CD_ARC_IMG01", Frame()->GetCanvas(), wxID_ANY, wxPoint(0, 0),
                  wxSize(300, 300), kSourceResource);
  ASSERT_TRUE(gallery.GetBitmap().IsOk());
  doc->m_label.SetBackground(gallery);
  doc->Modify(true);
  Menu(wxID_SAVE);
  const LblFileContent saved = ReadFile(path);
  ASSERT_TRUE(saved.background);
  const wxImage shown = gallery.GetBitmap().ConvertToImage();
  ASSERT_EQ(saved.background->pictureWidth, shown.GetWidth());
  ASSERT_EQ(saved.background->pictureHeight, shown.GetHeight());
  ASSERT_EQ(saved.background->pixels.Size(), std::size_t(shown.GetWidth()) * shown.GetHeight() * 3);
  EXPECT_EQ(std::memcmp(saved.background->pixels.Data(), shown.GetData(),
                        saved.background->pixels.Size()),
            0);
}

// Saving writes the pictures from the pixels the objects already hold: no
// block as large as the smallest picture is taken while the label is saved.
TEST_F(DocumentRoads, SavingTakesNoCopyOfThePictures) {
  if (!kBlocksWatched) GTEST_SKIP() << "the address sanitizer keeps the allocator to itself";
  LblFileContent content = SimpleLabel(1, "CDLBL_1", "Large");
  content.background = Picture({0, 0, 300, 300}, 1601, 1200);
  content.objects.emplace_back(Picture({40, 40, 80, 60}, 801, 600));
  const wxString path = WriteLabel("large.tql", content);
  OpenThroughMenu(path);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  doc->Modify(true);
  g_watchedBlocks = 0;
  g_watchedSize = std::size_t(801) * 600 * 3;
  Menu(wxID_SAVE);
  g_watchedSize = 0;
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(g_watchedBlocks.load(), 0);
  EXPECT_EQ(ReadFile(path).background->pixels.Size(), std::size_t(1601) * 1200 * 3);
}

// Pictures that show the label through them, written as a user's files are:
// a PNG logo, a red disc in a transparent surround; a GIF, a blue bar on a
// transparent colour; a PNG background, green around a transparent square.
wxString WriteTransparentPictures(const wxString& dir) {
  wxImage logo(120, 120);
  logo.SetRGB(wxRect(0, 0, 120, 120), 200, 0, 0);
  logo.SetAlpha();
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x)
      logo.SetAlpha(x, y, (x - 60) * (x - 60) + (y - 60) * (y - 60) < 40 * 40 ? 255 : 0);
  wxImage mark(100, 60);
  mark.SetRGB(wxRect(0, 0, 100, 60), 255, 0, 255);
  mark.SetRGB(wxRect(30, 20, 40, 20), 0, 0, 220);
  mark.SetMaskColour(255, 0, 255);
  wxImage back(300, 300);
  back.SetRGB(wxRect(0, 0, 300, 300), 0, 160, 0);
  back.SetAlpha();  // not cleared
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) back.SetAlpha(x, y, x / 100 == 1 && y / 100 == 1 ? 0 : 255);
  EXPECT_TRUE(logo.SaveFile(dir + "/logo.png", wxBITMAP_TYPE_PNG));
  // The toolkit's own GIF writer (the program's handler only reads), with
  // the picture's colours as its palette.
  const unsigned char red[] = {255, 0}, green[] = {0, 0}, blue[] = {255, 220};
  mark.SetPalette(wxPalette(2, red, green, blue));
  wxFileOutputStream gif(dir + "/mark.gif");
  EXPECT_TRUE(wxGIFHandler().SaveFile(&mark, gif, false));
  EXPECT_TRUE(back.SaveFile(dir + "/back.png", wxBITMAP_TYPE_PNG));
  return dir;
}

// Save, close and open again: the canvas and the sheet preview show the
// label as they did, with what lies beneath showing through the pictures'
// transparent parts.
TEST_F(DocumentRoads, PicturesKeepTheirTransparencyThroughSaveAndOpen) {
  const wxString pictures = WriteTransparentPictures(m_dir);
  OpenThroughMenu(WriteLabel("plain.tql", SimpleLabel(1, "CDLBL_1", "Plain")));
  ASSERT_NE(Current(), nullptr);
  LblEditWindow* canvas = Frame()->GetCanvas();
  const auto shown = [canvas](const wxImage& shot, const wxPoint& at) {
    return zdtest::ScreenPixel(shot, canvas, at);
  };
  const auto same = [](const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), std::size_t(a.GetWidth()) * a.GetHeight() * 3) ==
               0;
  };
  const auto mode = [](int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    Frame()->GetEventHandler()->ProcessEvent(click);
  };

  // Objects > Select background from file: green, with a white square
  // where the label shows through it.
  zdtest::Dialogs().AnswerFile(pictures + "/back.png");
  Menu(6011);
  ASSERT_NE(Current()->m_label.m_background, nullptr);
  ASSERT_TRUE(Current()->m_label.m_background->GetBitmap().GetMask());
  int ox = 0, oy = 0;
  canvas->GetLabelOrigin(ox, oy);
  const wxSize label = canvas->LabelPictureSize();
  const wxPoint labelCentre(ox + label.x / 2, oy + label.y / 2);
  const wxPoint onGreen(ox + label.x / 2, oy + label.y / 8);
  wxImage beneath;
  ASSERT_TRUE(zdtest::PumpUntil([&] {
    beneath = zdtest::ScreenShot(canvas);
    return shown(beneath, onGreen) == wxColour(0, 160, 0) &&
           shown(beneath, labelCentre) != wxColour(0, 160, 0);
  }));

  // Objects > Insert image from file, twice: their transparent corners show
  // what lay beneath them.
  for (const char* file : {"logo.png", "mark.gif"}) {
    zdtest::Dialogs().AnswerFile(pictures + "/" + file);
    Menu(6012);
  }
  ASSERT_EQ(Current()->m_label.m_objects.size(), 2u);
  for (tqObjeto* object : Current()->m_label.m_objects)
    ASSERT_TRUE(static_cast<tqImagen*>(object)->GetBitmap().GetMask());
  const auto corners = [&](const wxImage& shot) {
    for (const tqObjeto* object : Current()->m_label.m_objects) {
      const wxPoint corner = object->m_pos + wxPoint(6, 6);
      if (shown(shot, corner) != shown(beneath, corner)) return false;
    }
    return true;
  };
  // Below the middle of the logo's disc, which the bar's picture covers.
  const tqObjeto* logo = Current()->m_label.m_objects.back();
  const wxPoint onLogo = logo->m_pos + wxPoint(logo->m_size.x / 2, logo->m_size.y * 3 / 4);
  wxImage canvasBefore;
  ASSERT_TRUE(zdtest::PumpUntil([&] {
    canvasBefore = zdtest::ScreenShot(canvas);
    return shown(canvasBefore, onLogo) == wxColour(200, 0, 0) && corners(canvasBefore);
  }));
  mode(6018);
  LblPrintViewWindow* sheet = Frame()->GetPrintPage()->GetSheetPreview();
  ASSERT_TRUE(zdtest::PumpUntil([&] { return sheet->HasSheet() && sheet->IsShownOnScreen(); }));
  zdtest::Pump(100);
  const wxImage sheetBefore = zdtest::ScreenShot(sheet);
  mode(6017);

  // File > Save Label As, close, File > Open Label.
  const wxString path = Path("transparent.tql");
  zdtest::Dialogs().AnswerFile(path);
  Menu(wxID_SAVEAS);
  ASSERT_TRUE(wxFileExists(path));
  CloseAll();
  zdtest::Pump(50);
  OpenThroughMenu(path);
  ASSERT_NE(Current(), nullptr);
  EXPECT_TRUE(zdtest::Dialogs().shown.size() == 6u);  // the six file dialogs, nothing else

  EXPECT_TRUE(
      zdtest::PumpUntil([&] { return same(zdtest::ScreenShot(canvas), canvasBefore); }, 5000))
      << "the canvas";
  EXPECT_TRUE(corners(zdtest::ScreenShot(canvas)));
  mode(6018);
  EXPECT_TRUE(zdtest::PumpUntil([&] { return same(zdtest::ScreenShot(sheet), sheetBefore); }, 5000))
      << "the sheet preview";
  mode(6017);
}

// A trailer damaged after the objects costs the pictures their masks, not
// the label: it opens whole, and the user is told.
TEST_F(DocumentRoads, ADamagedMaskOpensTheLabelWithoutItAndSaysSo) {
  LblFileContent content = LabelWithImage("Damaged");
  std::get<LblPictureRecord>(content.objects[0]).mask.assign(LblMaskBytes(16, 12), 0x0F);
  wxMemoryOutputStream out;
  ASSERT_TRUE(WriteLabelFile(out, content));
  std::string bytes(static_cast<std::size_t>(out.GetLength()), '\0');
  out.CopyTo(bytes.data(), bytes.size());
  bytes.resize(bytes.size() - 5);  // the mask's bits cut short
  const wxString path = WriteBytes("damaged.tql", bytes);

  zdtest::Dialogs().AnswerFile(path);
  zdtest::Dialogs().Answer(wxID_OK);
  Menu(6009);
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 2u);
  EXPECT_EQ(zdtest::Dialogs().shown[1].title, "Loading Warning");
  EXPECT_EQ(zdtest::Dialogs().shown[1].message, DroppedMasksMessage());
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : Damaged");
  ASSERT_EQ(doc->m_label.m_objects.size(), 1u);
  const wxBitmap picture = static_cast<tqImagen*>(doc->m_label.m_objects[0])->GetBitmap();
  EXPECT_EQ(picture.GetSize(), wxSize(16, 12));
  EXPECT_EQ(picture.GetMask(), nullptr);
}

}  // namespace
