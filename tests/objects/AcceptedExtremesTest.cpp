// Labels at the edges of what the reader accepts, opened, shown and rendered
// in the real program: image objects at the largest rectangle, and objects
// whose stored size is negative. Each must show, render for the print page and
// take the mouse without an assert, a crash or a complaint of the drawing
// libraries on stderr.
#include "canvas/LblEditWindow.h"
#include "label/Label.h"
#include "label/LabelDoc.h"
#include "objects/tqImagen.h"
#include "objects/tqObjeto.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/WxTest.h"
#include "workspace/BasicDocFrame.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <unistd.h>
#include <cstdio>
#include <string>

namespace {

using zdtest::CurrentLabel;
using zdtest::Frame;
using zdtest::SolidPicture;
using zdtest::SwitchMode;

// What the process writes to stderr while it lives: the drawing libraries
// report bad geometry there, not through the toolkit.
class StderrCapture {
 public:
  StderrCapture() : m_file(std::tmpfile()) {
    std::fflush(stderr);
    m_saved = dup(2);
    dup2(fileno(m_file), 2);
  }
  ~StderrCapture() { Stop(); }
  std::string Stop() {
    if (m_saved < 0) return m_text;
    std::fflush(stderr);
    dup2(m_saved, 2);
    close(m_saved);
    m_saved = -1;
    std::rewind(m_file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
      m_text.append(buffer, n);
    std::fclose(m_file);
    return m_text;
  }

 private:
  std::FILE* m_file;
  int m_saved = -1;
  std::string m_text;
};

LblTextRecord Text(const LblRect& base) {
  LblTextRecord text;
  text.base = base;
  text.text = "Track one";
  text.textRect = {4, 4, 40, 20};
  text.pointSize = 12;
  text.faceName = "DejaVu Sans";
  return text;
}

class AcceptedExtremes : public zdtest::PrintFixture {
 protected:
  static LblFileContent Disc() {
    LblFileContent content;
    content.type = 1;
    content.name = "Extremes";
    content.shapeName = "CDLBL_1";
    content.templateNumber = 1;
    return content;
  }
  static LblEditWindow* Canvas() { return Frame()->GetCanvas(); }
  // Shows the canvas on screen, renders the print page's label picture and
  // goes back to the editor.
  static void ShowEverywhere() {
    Canvas()->Refresh();
    Canvas()->Update();
    zdtest::Pump(50);
    SwitchMode(6018);
    SwitchMode(6017);
    zdtest::Pump(50);
  }
  static wxColour OnScreen(const wxPoint& canvasPoint) {
    return zdtest::ScreenPixel(Canvas(), canvasPoint);
  }
};

// A green of the topmost picture, whatever its blend.
bool Greenish(const wxColour& c) { return c.Green() > 100 && c.Red() < 40 && c.Blue() < 40; }

TEST_F(AcceptedExtremes, ImagesAtTheLargestRectangleShowTheirPicture) {
  // Nineteen 1 x 1 pictures and, on top, a 2 x 2 one of two greens, each
  // stretched to 32767 x 32767 around the canvas's centre: the old drawing
  // stretched each whole.
  LblFileContent content = Disc();
  const LblRect largest{-16000, -16000, 32767, 32767};
  for (int i = 0; i < 19; ++i) content.objects.emplace_back(SolidPicture(largest, 1, 1, *wxRED));
  LblPictureRecord greens = SolidPicture(largest, 2, 2, *wxGREEN);
  greens.pixels.Data()[4] = 160;  // the second pixel a darker green
  content.objects.emplace_back(std::move(greens));
  OpenLabel(content);
  ASSERT_EQ(CurrentLabel()->m_label.m_objects.size(), 20u);
  ShowEverywhere();
  const wxSize client = Canvas()->GetClientSize();
  for (const wxPoint& at : {wxPoint(client.x / 2, client.y / 2), wxPoint(5, 5)})
    EXPECT_TRUE(Greenish(OnScreen(at))) << at.x << "," << at.y << " " << OnScreen(at).GetAsString();
}

TEST_F(AcceptedExtremes, NegativeSizesDrawNothingAndUpsetNoLibrary) {
  LblFileContent content = Disc();
  const LblRect rects[] = {
      {100, 100, -50, 40}, {120, 80, 60, -30}, {150, 150, -32768, -32768}, {200, 60, 0, -1}};
  for (const LblRect& rect : rects) {
    content.objects.emplace_back(SolidPicture(rect, 4, 4, *wxRED));
    content.objects.emplace_back(Text(rect));
  }
  StderrCapture capture;
  OpenLabel(content);
  ASSERT_EQ(CurrentLabel()->m_label.m_objects.size(), 8u);
  // The images keep the sizes the file gave them (a text fits itself to its
  // text).
  for (tqObjeto* object : CurrentLabel()->m_label.m_objects)
    if (dynamic_cast<tqImagen*>(object)) {
      EXPECT_TRUE(object->m_size.x <= 0 || object->m_size.y <= 0);
    }
  ShowEverywhere();
  // The mouse over and around every object's stored corner.
  wxUIActionSimulator mouse;
  for (const LblRect& rect : rects) {
    for (const wxPoint& at : {wxPoint(rect.x, rect.y), wxPoint(rect.x - 20, rect.y - 10)}) {
      mouse.MouseMove(Canvas()->ClientToScreen(at));
      zdtest::Pump(20);
      mouse.MouseClick();
      zdtest::Pump(20);
    }
  }
  ShowEverywhere();
  const std::string errors = capture.Stop();
  EXPECT_EQ(errors.find("BUG"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("CRITICAL"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("WARNING"), std::string::npos) << errors;
}

}  // namespace
