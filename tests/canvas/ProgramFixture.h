// The real program with a label opened the way the user opens one (File >
// Open Label), from a file written into a temporary folder of the test's own.
#pragma once

#include "label/LabelFileFormat.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <vector>

class BasicDocFrame;
class LabelDoc;
class LblEditWindow;
class tqObjeto;

namespace zdtest {

class ProgramFixture : public testing::Test {
 protected:
  void SetUp() override;
  // Closes every label without questions and removes the folder.
  void TearDown() override;

  // An empty CD label of the first template.
  static LblFileContent CdLabel(const wxString& name);
  // Writes the label file and opens it through the Open command.
  void OpenLabel(const LblFileContent& content);
  // Opens a label file through the Open command, the file dialog answered
  // with path.
  void OpenFile(const wxString& path);
  // A menu command, as the menu sends it to the main frame.
  static void Menu(int id);

  static BasicDocFrame* Frame();
  static LblEditWindow* Canvas();
  static LabelDoc* Doc();
  static const std::vector<tqObjeto*>& Objects();

  wxString m_dir;
};

}  // namespace zdtest
