// What the editor page tests share: the real program's main frame with a new
// label made through the new-label flow, the object kinds chosen as the
// Objects menu chooses them, and picture files written for the test.
#pragma once

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class BasicDocFrame;
class LabelDoc;
class LblEditWindow;
class LblEditorWindow;

namespace zdtest {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static BasicDocFrame* Frame();
  static LblEditorWindow* Editor();
  static LblEditWindow* Canvas();
  static LabelDoc* Doc();

  static void CloseAll();
  // The mode buttons' click, as it reaches the frame.
  static void ShowMode(int mode);
  // A new label of the type (1..6) and template, chosen in the real template
  // dialog; the editor page is shown afterwards.
  static void MakeLabel(int type, int templateIndex = 0);
  // The Objects menu's choice of a kind (6019, 6020, 6021).
  static void ChooseKind(int kind);

  // A picture file of that size in the test's folder (its type from the
  // name's extension), or a file holding text.
  static wxString WritePicture(const wxString& name, const wxSize& size);
  static wxString WriteText(const wxString& name, const char* text);

 private:
  static wxString Folder();
};

}  // namespace zdtest
