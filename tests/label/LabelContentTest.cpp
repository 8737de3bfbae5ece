// The label content without a display: a label file read into a label with
// its embedded shape and its objects on a host that is no window, the
// objects' numbering, geometry, turns and flips, a text's growth with a fixed
// measurer, and the file written back byte for byte. Registered to run with
// DISPLAY unset.
#include "label/Label.h"
#include "label/LabelFileFormat.h"
#include "label/LblForm.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectZones.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "platform/GifImageHandler.h"
#include "resources/ResourceSets.h"
#include "tests/support/FixedMeasurer.h"
#include "tests/support/PictureRecords.h"

#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

class Resources : public testing::Environment {
 public:
  void SetUp() override {
    wxInitAllImageHandlers();
    GifImageHandler::Install();
    wxXmlResource::Get()->InitAllHandlers();
    wxFileSystem::AddHandler(new wxZipFSHandler);
    InitAllResourceSets();
  }

 private:
  wxInitializer m_init;
};
const auto* const kResources = testing::AddGlobalTestEnvironment(new Resources);

// A host that is no window: it keeps what its objects tell it.
class PlainHost : public ObjectHost {
 public:
  void AttachObject(tqObjeto* object) override { attached.push_back(object); }
  void DetachObject(tqObjeto* object) override {
    attached.erase(std::remove(attached.begin(), attached.end(), object), attached.end());
  }
  void RepaintRect(const wxRect& rect) override { repainted.push_back(rect); }
  void RefreshScreen(const wxRect&) override {}
  void PaintNow() override {}
  void ObjectCursorChanged(tqObjeto*) override {}
  void MarkModified() override { ++modified; }
  void SetPendingObject(const int& id) override { pending.push_back(id); }
  wxSize HostClientSize() const override { return wxSize(800, 600); }
  void GetLabelOrigin(int& x, int& y) const override {
    x = 100;
    y = 50;
  }
  wxSize LabelPictureSize() const override { return wxSize(400, 400); }
  void PassMouseEvent(wxMouseEvent&) override {}
  bool IsDraggingObject() const override { return false; }
  wxWindow* HostWindow() override { return nullptr; }
  const TextMeasurer& TextMeasurerFor(const wxFont&) override { return measurer; }
  wxFont DefaultFont() const override { return wxFont(wxFontInfo(10).FaceName("Sans")); }

  zdtest::FixedMeasurer measurer;
  std::vector<tqObjeto*> attached;
  std::vector<wxRect> repainted;
  std::vector<int> pending;
  int modified = 0;
};

LblPictureRecord Picture(const LblRect& base, int width, int height) {
  return zdtest::PictureRecord(base, width, height, [](std::size_t i) { return i * 7; });
}

// A text whose fields are what the layout gives it again with the fixed
// measurer (10-pixel lines, 6-pixel characters), so that nothing changes on
// the way through.
LblTextRecord Text(const LblRect& base, const wxString& text) {
  LblTextRecord record;
  record.base = base;
  record.text = text;
  record.charWidth = 6;
  record.lineHeight = 10;
  record.textRect = {4, 4, base.width - 8, base.height - 8};
  record.red = 200;
  record.pointSize = 12;
  record.faceName = "Sans";
  record.encoding = 33;
  return record;
}

// A disc label of template 1: a background, an image, and a text on top.
std::vector<unsigned char> DiscLabelFile() {
  LblFileContent content;
  content.type = 1;
  content.name = "Holiday";
  content.shapeName = "CDLBL_1";
  content.background = Picture({0, 0, 300, 300}, 6, 4);
  content.objects.emplace_back(Picture({40, 60, 120, 80}, 3, 2));
  content.objects.emplace_back(Text({200, 100, 160, 40}, "One line\nand another"));
  wxMemoryOutputStream out;
  EXPECT_TRUE(WriteLabelFile(out, content));
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

std::vector<unsigned char> Saved(Label& label, const wxString& name) {
  wxMemoryOutputStream out;
  EXPECT_TRUE(label.Save(out, name));
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

TEST(LabelContent, ReadsAFileOntoItsHostAndWritesItBackByteForByte) {
  const std::vector<unsigned char> file = DiscLabelFile();
  PlainHost host;
  Label label;
  LblReadError error = LblReadError::BadType;
  ASSERT_TRUE(label.Load(file.data(), file.size(), &host, &error));
  EXPECT_EQ(error, LblReadError::None);

  // The shape of the catalogue, from the embedded pictures.
  ASSERT_NE(label.m_form, nullptr);
  EXPECT_EQ(label.m_form->m_name, "CDLBL_1");
  EXPECT_GT(label.m_form->m_width, 0);
  ASSERT_NE(label.m_form->m_mask, nullptr);
  EXPECT_EQ(label.m_form->m_mask->GetSize(), wxSize(label.m_form->m_width, label.m_form->m_height));
  EXPECT_NE(label.m_form->m_region, nullptr);
  EXPECT_EQ(label.m_name, "Holiday");

  // Numbered in file order, the last one read on top; each one the host's.
  ASSERT_EQ(label.m_objects.size(), 2u);
  auto* text = dynamic_cast<tqTexto*>(label.m_objects[0]);
  auto* image = dynamic_cast<tqImagen*>(label.m_objects[1]);
  ASSERT_TRUE(text && image);
  EXPECT_EQ(image->GetId(), 1);
  EXPECT_EQ(text->GetId(), 2);
  EXPECT_EQ(text->m_id, 2);
  EXPECT_EQ(label.m_lastId, 2);
  // The one read last, in front, is the one the host shows next.
  EXPECT_EQ(host.pending, (std::vector<int>{2}));
  EXPECT_EQ(host.attached, (std::vector<tqObjeto*>{image, text}));
  EXPECT_EQ(image->GetHost(), &host);
  EXPECT_EQ(image->GetRect(), wxRect(40, 60, 120, 80));
  EXPECT_EQ(image->GetBitmap().GetSize(), wxSize(3, 2));
  // The background is the label's window-less copy.
  ASSERT_NE(label.m_background, nullptr);
  EXPECT_EQ(label.m_background->GetHost(), nullptr);
  EXPECT_EQ(label.m_background->GetBitmap().GetSize(), wxSize(6, 4));

  // Laid out with the host's measurer: the two typed lines.
  EXPECT_EQ(text->GetLine(0), "One line");
  EXPECT_EQ(text->GetLine(1), "and another");
  EXPECT_EQ(text->GetLine(2), "");

  EXPECT_EQ(Saved(label, "Holiday"), file);

  // Without a host the objects are window-less and the file still the same.
  Label plain;
  ASSERT_TRUE(plain.Load(file.data(), file.size(), nullptr));
  EXPECT_EQ(plain.m_objects[0]->GetHost(), nullptr);
  EXPECT_EQ(Saved(plain, "Holiday"), file);

  label.ClearObjects();
  EXPECT_TRUE(host.attached.empty());
}

TEST(LabelContent, TellsWhyAFileCouldNotBeRead) {
  const std::vector<unsigned char> file = DiscLabelFile();
  const struct {
    std::vector<unsigned char> bytes;
    LblReadError error;
  } cases[] = {
      {{'P', 'K', 3, 4, 0, 0, 0, 0}, LblReadError::BadMagic},
      {std::vector<unsigned char>(file.begin(), file.end() - 1), LblReadError::Truncated},
  };
  for (const auto& c : cases) {
    PlainHost host;
    Label label;
    LblReadError error = LblReadError::None;
    EXPECT_FALSE(label.Load(c.bytes.data(), c.bytes.size(), &host, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(label.m_objects.empty());
    EXPECT_TRUE(host.attached.empty());
  }
}

TEST(LabelContent, NumbersObjectsWithoutGivingNumbersBack) {
  PlainHost host;
  Label label;
  for (int i = 0; i < 3; ++i) label.AddObject(new tqImagen(&host));
  EXPECT_EQ(label.m_objects[0]->GetId(), 3);
  EXPECT_EQ(label.m_objects[2]->GetId(), 1);
  label.RemoveObject(2);
  EXPECT_EQ(label.FindObject(2), nullptr);
  EXPECT_EQ(host.attached.size(), 2u);
  EXPECT_EQ(label.AddObject(new tqImagen(&host)), 4);
  label.RemoveObject(99);
  EXPECT_EQ(label.m_objects.size(), 3u);
  // A new shape starts the numbers again.
  label.SetForm(2, LblForm::FromTemplate(2, 1));
  EXPECT_TRUE(label.m_objects.empty());
  EXPECT_EQ(label.AddObject(new tqImagen(&host)), 1);
}

// A picture whose pixels tell their place: red is x, green is y.
wxBitmap Numbered(int width, int height) {
  wxImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetRGB(x, y, x, y, 0);
  return wxBitmap(image);
}

wxPoint Origin(const wxImage& image, int x, int y) {
  return wxPoint(image.GetRed(x, y), image.GetGreen(x, y));
}

TEST(LabelContent, ImagesMoveTurnAndMirrorOnTheirHost) {
  PlainHost host;
  tqImagen image(&host, 1, wxPoint(10, 20), wxSize(60, 40), Numbered(3, 2));
  host.repainted.clear();
  image.Move(wxPoint(30, 25));
  EXPECT_EQ(image.m_pos, wxPoint(30, 25));
  EXPECT_EQ(host.repainted, (std::vector<wxRect>{{10, 20, 60, 40}, {30, 25, 60, 40}}));
  image.CentreInParent(wxBOTH);
  EXPECT_EQ(image.GetRect(), wxRect(370, 280, 60, 40));

  // A quarter turn anticlockwise: the top-right pixel comes to the top left.
  image.Rotate(90);
  EXPECT_EQ(image.GetSize(), wxSize(40, 60));
  wxImage turned = image.GetBitmap().ConvertToImage();
  ASSERT_EQ(turned.GetSize(), wxSize(2, 3));
  EXPECT_EQ(Origin(turned, 0, 0), wxPoint(2, 0));
  EXPECT_EQ(Origin(turned, 1, 2), wxPoint(0, 1));
  // And back clockwise; a half turn keeps the size.
  image.Rotate(-90);
  image.Rotate(180);
  EXPECT_EQ(image.GetSize(), wxSize(60, 40));
  EXPECT_EQ(Origin(image.GetBitmap().ConvertToImage(), 0, 0), wxPoint(2, 1));
  image.Rotate(45);  // not a quarter turn: nothing
  EXPECT_EQ(image.GetBitmap().GetSize(), wxSize(3, 2));

  image.Flip(1);
  EXPECT_EQ(Origin(image.GetBitmap().ConvertToImage(), 0, 0), wxPoint(0, 1));
  image.Flip(0);
  EXPECT_EQ(Origin(image.GetBitmap().ConvertToImage(), 0, 0), wxPoint(0, 0));

  image.Scale(0.5f);
  EXPECT_EQ(image.GetSize(), wxSize(30, 20));
  image.Scale(0.0f);
  EXPECT_EQ(image.GetSize(), wxSize(30, 20));
}

TEST(LabelContent, TextsGrowToHoldTheirLinesWithTheHostsMeasurer) {
  PlainHost host;
  // A 60-pixel text area holds ten characters a line; two lines fit in 28.
  tqTexto text("one two three four five six", &host, 1, wxPoint(0, 0), wxSize(68, 28));
  EXPECT_EQ(text.GetLine(0), "one two");
  EXPECT_EQ(text.GetLine(1), "three four");
  EXPECT_EQ(text.GetLine(2), "five six");
  EXPECT_EQ(text.GetSize(), wxSize(68, 3 * 10 + 8));
  EXPECT_EQ(text.m_font.GetPointSize(), 10);

  // Turned upright, the longest line sets the height instead.
  text.Rotate(90);
  EXPECT_EQ(text.m_angle, 90);
  EXPECT_EQ(text.GetSize(), wxSize(68, 60 + 8));
  EXPECT_EQ(text.GetLayout().ops.front().angle, 90);
  text.Rotate(-180);
  EXPECT_EQ(text.m_angle, -90);
  text.SetDirection(kTextHorizontal);
  EXPECT_EQ(text.m_angle, 0);

  // A window-less copy keeps the layout and measures nothing.
  const tqTexto copy(text);
  EXPECT_EQ(copy.GetHost(), nullptr);
  EXPECT_EQ(copy.GetLine(2), "five six");
}

// The zones an object's hit regions give, after the regions are built for
// its size: the first region in table order that holds the point.
struct ZoneCase {
  wxSize size;
  wxPoint point;
  int zone;
};

TEST(LabelContent, ObjectsFindTheZoneUnderThePointer) {
  const ZoneCase cases[] = {
      // 100 x 60: midX 50, midY 30.
      {{100, 60}, {0, 0}, kZoneTopLeft},
      {{100, 60}, {4, 4}, kZoneTopLeft},
      {{100, 60}, {5, 4}, kZoneBody},
      {{100, 60}, {95, 0}, kZoneTopRight},
      {{100, 60}, {94, 0}, kZoneBody},
      {{100, 60}, {0, 55}, kZoneBottomLeft},
      {{100, 60}, {99, 59}, kZoneBottomRight},
      {{100, 60}, {48, 0}, kZoneTopMiddle},
      {{100, 60}, {52, 4}, kZoneTopMiddle},
      {{100, 60}, {47, 0}, kZoneBody},
      {{100, 60}, {53, 0}, kZoneBody},
      {{100, 60}, {0, 28}, kZoneMiddleLeft},
      {{100, 60}, {99, 32}, kZoneMiddleRight},
      {{100, 60}, {50, 59}, kZoneBottomMiddle},
      {{100, 60}, {50, 30}, kZoneBody},
      {{100, 60}, {-1, 0}, kZoneNone},
      {{100, 60}, {100, 30}, kZoneNone},
      {{100, 60}, {50, 60}, kZoneNone},
      // Odd sizes: half the size rounded up.
      {{101, 61}, {49, 0}, kZoneTopMiddle},
      {{101, 61}, {48, 0}, kZoneBody},
      {{101, 61}, {0, 29}, kZoneMiddleLeft},
      // Width 10: the top-middle square lies under the two top corners.
      {{10, 40}, {3, 0}, kZoneTopLeft},
      {{10, 40}, {4, 0}, kZoneTopLeft},
      {{10, 40}, {5, 0}, kZoneTopRight},
      {{10, 40}, {7, 0}, kZoneTopRight},
      {{10, 40}, {5, 10}, kZoneBody},
      {{10, 40}, {5, 20}, kZoneMiddleRight},
      // 10 x 10: the four corners cover everything, no body is left.
      {{10, 10}, {5, 5}, kZoneBottomRight},
      {{10, 10}, {4, 5}, kZoneBottomLeft},
      {{10, 10}, {5, 4}, kZoneTopRight},
  };
  for (const ZoneCase& c : cases) {
    tqObjeto object;
    object.m_size = c.size;
    EXPECT_EQ(object.ZoneAt(c.point), kZoneNone) << "no regions before they are built";
    object.BuildHandleRegions();
    EXPECT_EQ(object.ZoneAt(c.point), c.zone)
        << c.size.x << "x" << c.size.y << " at " << c.point.x << "," << c.point.y;
  }
}

}  // namespace
