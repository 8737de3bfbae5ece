// The image and background objects: quarter turns and mirroring on pixels,
// drawing through the picture's transparency, the picture record, and the
// picture files that are refused with the "File Error" box.
#include "label/LabelFileFormat.h"
#include "objects/PictureFile.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "platform/GifImageHandler.h"
#include "tests/support/OversizedPictures.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>
#include <wx/testing.h>
#include <wx/wfstream.h>

#include <fstream>
#include <utility>
#include <vector>

namespace {

const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);
const wxColour kGrey(128, 128, 128);

wxColour PixelOf(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// 200 x 100, grey, with a 10 x 10 block of its own colour in each corner.
wxImage CornerImage(const wxSize& size = wxSize(200, 100)) {
  wxImage image(size);
  image.SetRGB(wxRect(size), kGrey.Red(), kGrey.Green(), kGrey.Blue());
  const int w = size.x, h = size.y;
  image.SetRGB(wxRect(0, 0, 10, 10), 255, 0, 0);
  image.SetRGB(wxRect(w - 10, 0, 10, 10), 0, 255, 0);
  image.SetRGB(wxRect(0, h - 10, 10, 10), 0, 0, 255);
  image.SetRGB(wxRect(w - 10, h - 10, 10, 10), 255, 255, 0);
  return image;
}

struct Corners {
  wxColour topLeft, topRight, bottomLeft, bottomRight;
};

Corners CornersOf(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  const int w = image.GetWidth(), h = image.GetHeight();
  return {PixelOf(image, 2, 2), PixelOf(image, w - 3, 2), PixelOf(image, 2, h - 3),
          PixelOf(image, w - 3, h - 3)};
}

struct TurnCase {
  float degrees;
  wxSize size;
  Corners corners;
};

TEST(ImageObject, QuarterTurnsFollowTheirTable) {
  const Corners same{kRed, kGreen, kBlue, kYellow};
  const Corners left{kGreen, kYellow, kRed, kBlue};   // one turn anticlockwise
  const Corners right{kBlue, kRed, kYellow, kGreen};  // one turn clockwise
  const Corners half{kYellow, kBlue, kGreen, kRed};
  const TurnCase rows[] = {
      {90, {108, 208}, left},   {-90, {108, 208}, right}, {180, {208, 108}, half},
      {-180, {208, 108}, half}, {270, {108, 208}, right}, {-270, {108, 208}, left},
      {45, {208, 108}, same},   {360, {208, 108}, same},  {-450, {208, 108}, same},
      {0, {208, 108}, same},
  };
  for (const TurnCase& row : rows) {
    tqImagen image(nullptr, wxID_ANY, wxPoint(10, 20), wxSize(208, 108), wxBitmap(CornerImage()));
    image.Rotate(row.degrees);
    EXPECT_EQ(image.m_size, row.size) << row.degrees;
    EXPECT_EQ(image.GetPosition(), wxPoint(10, 20)) << row.degrees;
    const Corners c = CornersOf(image.GetBitmap());
    EXPECT_EQ(c.topLeft, row.corners.topLeft) << row.degrees;
    EXPECT_EQ(c.topRight, row.corners.topRight) << row.degrees;
    EXPECT_EQ(c.bottomLeft, row.corners.bottomLeft) << row.degrees;
    EXPECT_EQ(c.bottomRight, row.corners.bottomRight) << row.degrees;
  }
}

TEST(ImageObject, MirroringFollowsItsTableAndTwiceGivesThePictureBack) {
  const struct {
    int horizontally;
    int times;
    Corners corners;
  } rows[] = {
      {1, 1, {kGreen, kRed, kYellow, kBlue}}, {0, 1, {kBlue, kYellow, kRed, kGreen}},
      {7, 1, {kGreen, kRed, kYellow, kBlue}}, {1, 2, {kRed, kGreen, kBlue, kYellow}},
      {0, 2, {kRed, kGreen, kBlue, kYellow}},
  };
  for (const auto& row : rows) {
    tqImagen image(nullptr, wxID_ANY, wxPoint(0, 0), wxSize(208, 108), wxBitmap(CornerImage()));
    for (int i = 0; i < row.times; ++i) image.Flip(row.horizontally);
    EXPECT_EQ(image.m_size, wxSize(208, 108));
    const Corners c = CornersOf(image.GetBitmap());
    EXPECT_EQ(c.topLeft, row.corners.topLeft) << row.horizontally << " x" << row.times;
    EXPECT_EQ(c.topRight, row.corners.topRight) << row.horizontally << " x" << row.times;
    EXPECT_EQ(c.bottomLeft, row.corners.bottomLeft) << row.horizontally << " x" << row.times;
    EXPECT_EQ(c.bottomRight, row.corners.bottomRight) << row.horizontally << " x" << row.times;
  }
}

// A picture of colour with a transparent square hole (mask colour magenta).
wxBitmap HoledPicture(const wxSize& size, const wxColour& colour, const wxRect& hole) {
  wxImage image(size);
  image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
  image.SetRGB(hole, 255, 0, 255);
  image.SetMaskColour(255, 0, 255);
  return wxBitmap(image);
}

wxImage DrawnOnGreen(tqImagen& image, const wxRect& where) {
  wxBitmap target(100, 100);
  wxMemoryDC dc(target);
  dc.SetBackground(*wxGREEN_BRUSH);
  dc.Clear();
  image.DrawImage(dc, where);
  dc.SelectObject(wxNullBitmap);
  return target.ConvertToImage();
}

TEST(ImageObject, DrawsStretchedThroughItsMask) {
  tqImagen image(nullptr, wxID_ANY, wxPoint(0, 0), wxSize(58, 58),
                 HoledPicture(wxSize(20, 20), kBlue, wxRect(5, 5, 10, 10)));
  const wxImage drawn = DrawnOnGreen(image, wxRect(10, 10, 50, 50));
  EXPECT_EQ(PixelOf(drawn, 5, 5), kGreen);    // outside the rectangle
  EXPECT_EQ(PixelOf(drawn, 12, 12), kBlue);   // the picture
  EXPECT_EQ(PixelOf(drawn, 35, 35), kGreen);  // the hole shows what lay beneath
  EXPECT_EQ(PixelOf(drawn, 57, 57), kBlue);
  // The mask is scaled apart from the colours: no pixel takes the mask's
  // colour or a blend of it with the hole's edge.
  for (int y = 10; y < 60; ++y)
    for (int x = 10; x < 60; ++x) {
      const wxColour c = PixelOf(drawn, x, y);
      ASSERT_TRUE(c == kBlue || c == kGreen) << x << "," << y << " " << c.GetAsString();
    }
}

TEST(ImageObject, DrawsOnlyWhatTheContextShowsInItsOwnPixels) {
  // A 1 x 1 picture in the largest object there is, around a 100 x 100
  // context: only the hundred by hundred pixels shown are made.
  wxImage red(1, 1);
  red.SetRGB(0, 0, 255, 0, 0);
  tqImagen huge(nullptr, wxID_ANY, wxPoint(0, 0), wxSize(32767, 32767), wxBitmap(red));
  const wxImage all = DrawnOnGreen(huge, wxRect(-16000, -16000, 32767, 32767));
  for (const wxPoint& at : {wxPoint(0, 0), wxPoint(50, 50), wxPoint(99, 99)})
    EXPECT_EQ(PixelOf(all, at.x, at.y), kRed) << at.x << "," << at.y;

  // Left red, right blue, drawn through a user scale of one half and a
  // clipping box: the picture is stretched to the 100 x 50 device pixels it
  // covers, and only where the box lets it.
  wxImage halves(2, 1);
  halves.SetRGB(0, 0, 255, 0, 0);
  halves.SetRGB(1, 0, 0, 0, 255);
  tqImagen image(nullptr, wxID_ANY, wxPoint(0, 0), wxSize(208, 108), wxBitmap(halves));
  for (const bool clipped : {false, true}) {
    wxBitmap target(100, 100);
    wxMemoryDC dc(target);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();
    dc.SetUserScale(0.5, 0.5);
    if (clipped) dc.SetClippingRegion(wxRect(0, 0, 120, 200));
    image.DrawImage(dc, wxRect(0, 0, 200, 100));
    dc.DestroyClippingRegion();
    double sx, sy;
    dc.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, 0.5);
    EXPECT_EQ(sy, 0.5);
    dc.SelectObject(wxNullBitmap);
    const wxImage drawn = target.ConvertToImage();
    EXPECT_EQ(PixelOf(drawn, 2, 25), kRed) << clipped;
    EXPECT_EQ(PixelOf(drawn, 97, 25), clipped ? kGreen : kBlue) << clipped;
    EXPECT_EQ(PixelOf(drawn, 50, 52), kGreen) << clipped;
  }
}

TEST(ImageObject, TransparencyTravelsWithTurnsAndMirrors) {
  // The hole in the top-left quarter of a 40 x 20 picture.
  tqImagen image(nullptr, wxID_ANY, wxPoint(0, 0), wxSize(48, 28),
                 HoledPicture(wxSize(40, 20), kBlue, wxRect(0, 0, 20, 10)));
  image.Rotate(90);  // anticlockwise: the top-left quarter goes to the bottom-left
  EXPECT_EQ(image.GetBitmap().GetSize(), wxSize(20, 40));
  wxImage drawn = DrawnOnGreen(image, wxRect(0, 0, 20, 40));
  EXPECT_EQ(PixelOf(drawn, 5, 35), kGreen);
  EXPECT_EQ(PixelOf(drawn, 5, 5), kBlue);
  image.Flip(0);  // top to bottom: the hole goes to the top-left
  drawn = DrawnOnGreen(image, wxRect(0, 0, 20, 40));
  EXPECT_EQ(PixelOf(drawn, 5, 5), kGreen);
  EXPECT_EQ(PixelOf(drawn, 5, 35), kBlue);
}

// The picture record holds the pixels and the label file's trailer the mask
// (MaskBits): read back together, the picture hides what it hid, in the
// colour the conversion of a masked bitmap gives, and a shown pixel of that
// colour keeps showing.
TEST(ImageObject, PictureRecordAndMaskRoundTrip) {
  wxImage picture(3, 2);
  for (int i = 0; i < 6; ++i) picture.SetRGB(i % 3, i / 3, 10 * i, 20 * i, 30 * i);
  picture.SetRGB(2, 1, 1, 2, 3);
  picture.SetMaskColour(0, 0, 0);
  tqImagen image(nullptr, wxID_ANY, wxPoint(7, 8), wxSize(30, 40), wxBitmap(picture));
  wxMemoryOutputStream out;
  ASSERT_TRUE(image.Save(out));
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  ASSERT_EQ(bytes.size(), 32u + 18u);
  // Row by row from the highest bit: the first pixel of the first row hidden.
  EXPECT_EQ(image.MaskBits(), (std::vector<unsigned char>{0x60, 0xE0}));

  LblFileReader reader(bytes.data(), bytes.size());
  LblPictureRecord record;
  ASSERT_EQ(reader.ReadPictureRecord(record), LblReadError::None);
  EXPECT_EQ(record.base, (LblRect{7, 8, 30, 40}));
  EXPECT_EQ(record.pictureWidth, 3);
  EXPECT_EQ(record.pictureHeight, 2);
  record.mask = image.MaskBits();

  tqImagen loaded(nullptr);
  ASSERT_TRUE(loaded.Load(record));
  EXPECT_EQ(loaded.GetRect(), wxRect(7, 8, 30, 40));
  EXPECT_EQ(loaded.m_size, wxSize(30, 40));
  EXPECT_EQ(loaded.MaskBits(), image.MaskBits());
  const wxImage back = loaded.GetBitmap().ConvertToImage();
  ASSERT_TRUE(back.HasMask());
  EXPECT_EQ(PixelOf(back, 0, 0),
            wxColour(back.GetMaskRed(), back.GetMaskGreen(), back.GetMaskBlue()));
  for (int i = 1; i < 5; ++i)
    EXPECT_EQ(PixelOf(back, i % 3, i / 3), wxColour(10 * i, 20 * i, 30 * i)) << i;
  EXPECT_EQ(PixelOf(back, 2, 1), wxColour(1, 2, 2));
  // Drawn, the hidden pixel lets the green through.
  const wxImage drawn = DrawnOnGreen(loaded, wxRect(0, 0, 30, 20));
  EXPECT_EQ(PixelOf(drawn, 5, 5), kGreen);
  EXPECT_NE(PixelOf(drawn, 15, 5), kGreen);

  // A record without a mask reads as the picture whole, as it always did.
  LblFileReader again(bytes.data(), bytes.size());
  LblPictureRecord unmasked;
  ASSERT_EQ(again.ReadPictureRecord(unmasked), LblReadError::None);
  tqImagen whole(nullptr);
  ASSERT_TRUE(whole.Load(unmasked));
  EXPECT_FALSE(whole.GetBitmap().GetMask());
  EXPECT_TRUE(whole.MaskBits().empty());
}

TEST(ImageObject, WithoutPictureItWritesNoPixels) {
  tqImagen image(nullptr, wxID_ANY, wxPoint(1, 2), wxSize(3, 4), wxBitmap());
  wxMemoryOutputStream out;
  ASSERT_TRUE(image.Save(out));
  EXPECT_EQ(out.GetSize(), 32u);
}

TEST(BackgroundObject, ItsMaskComesBackWithItsRecord) {
  tqFondo original(nullptr);
  original.m_picture = HoledPicture(wxSize(20, 10), kBlue, wxRect(0, 0, 10, 10));
  std::vector<unsigned char> expected;
  for (int y = 0; y < 10; ++y) expected.insert(expected.end(), {0x00, 0x3F, 0xF0});
  EXPECT_EQ(original.MaskBits(), expected);

  wxMemoryOutputStream out;
  ASSERT_TRUE(original.Save(out));
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  LblFileReader reader(bytes.data(), bytes.size());
  LblPictureRecord record;
  ASSERT_EQ(reader.ReadPictureRecord(record), LblReadError::None);
  record.mask = original.MaskBits();
  tqFondo loaded(nullptr);
  ASSERT_TRUE(loaded.Load(record));
  EXPECT_EQ(loaded.MaskBits(), expected);
  // Spread over a label, the hole stays a hole.
  const wxImage cover = loaded.ScaledPicture(wxSize(40, 20), wxRect(0, 0, 40, 20));
  ASSERT_TRUE(cover.HasAlpha());
  EXPECT_EQ(cover.GetAlpha(5, 10), 0);
  EXPECT_EQ(cover.GetAlpha(35, 10), 255);
  EXPECT_EQ(PixelOf(cover, 35, 10), kBlue);
}

TEST(BackgroundObject, TheLabelsCopySharesThePictureAndKeepsIt) {
  tqFondo original(nullptr);
  original.m_picture = wxBitmap(CornerImage());
  original.SetRect(wxRect(5, 6, 70, 80));
  tqFondo copy(original);
  EXPECT_TRUE(copy.GetBitmap().IsSameAs(original.GetBitmap()));
  EXPECT_EQ(copy.m_pos, wxPoint(5, 6));
  EXPECT_EQ(copy.m_size, wxSize(70, 80));
  EXPECT_EQ(copy.GetHost(), nullptr);
  EXPECT_EQ(copy.m_id, -1);
  original.m_picture = wxBitmap(10, 10);
  EXPECT_EQ(copy.GetBitmap().GetSize(), wxSize(200, 100));
}

// --- Picture files ---

class PictureFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    wxInitAllImageHandlers();
    GifImageHandler::Install();
    s_dir = wxFileName::CreateTempFileName("zdpictures");
    wxRemoveFile(s_dir);
    wxFileName::Mkdir(s_dir);
    wxFileName::Mkdir(s_dir + "/pics.d");
    const wxImage wide = CornerImage(wxSize(400, 100));
    Save(wide, wxBITMAP_TYPE_PNG, "good.png");
    Save(wide, wxBITMAP_TYPE_JPEG, "good.jpg");
    Save(wide, wxBITMAP_TYPE_BMP, "good.BMP");
    Save(wide, wxBITMAP_TYPE_TIFF, "good.tiff");
    Save(Indexed(wide), wxBITMAP_TYPE_GIF, "good.gif");
    Save(wide, wxBITMAP_TYPE_PNG, "wrong.jpg");
    Save(wide, wxBITMAP_TYPE_JPEG, "wrong.png");
    Save(wide, wxBITMAP_TYPE_PNG, "photo.jpe");
    Save(wide, wxBITMAP_TYPE_PNG, "noextension");
    Save(wide, wxBITMAP_TYPE_PNG, "pics.d/photo");
    Cut("good.png", "cut.png");
    Cut("good.jpg", "cut.jpg");
    Cut("good.gif", "cut.gif");
    Cut("good.BMP", "cut.bmp");
    Cut("good.tiff", "cut.tif");
    WriteHugePng("huge.png");
    WriteManyFramesGif("frames.gif");
    WriteGarbledPng("garbled.png");
  }
  static void TearDownTestSuite() { wxFileName::Rmdir(s_dir, wxPATH_RMDIR_RECURSIVE); }

  void SetUp() override {
    zdtest::Dialogs().Clear();
    zdtest::Log().Clear();
  }

  static wxString Path(const char* name) { return s_dir + "/" + name; }

  static wxImage Indexed(const wxImage& image) {
    wxImage indexed;
    wxPalette* palette = nullptr;
    wxQuantize::Quantize(image, indexed, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE);
    indexed.SetPalette(*palette);
    delete palette;
    return indexed;
  }
  static void Save(const wxImage& image, wxBitmapType type, const char* name) {
    ASSERT_TRUE(image.SaveFile(Path(name), type)) << name;
  }
  static std::vector<char> Read(const char* name) {
    std::ifstream in(Path(name).ToStdString(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const char* name, const std::vector<char>& bytes) {
    std::ofstream out(Path(name).ToStdString(), std::ios::binary);
    out.write(bytes.data(), bytes.size());
  }
  static void Cut(const char* from, const char* to) {
    std::vector<char> bytes = Read(from);
    bytes.resize(bytes.size() * 2 / 3);
    Write(to, bytes);
  }
  static void WriteHugePng(const char* name) { Write(name, zdtest::OversizedPng(16000, 16000)); }
  static void WriteManyFramesGif(const char* name) { Write(name, zdtest::ManyFramesGif()); }
  // Whole in its structure, but its data is no compressed picture.
  static void WriteGarbledPng(const char* name) {
    Write(name, zdtest::PngWithData(40, 30, {1, 2, 3, 4, 5}));
  }

  static wxString s_dir;
};

wxString PictureFiles::s_dir;

TEST_F(PictureFiles, GoodFilesGiveThePictureFittedIntoTheSize) {
  for (const char* name : {"good.png", "good.jpg", "good.BMP", "good.tiff", "good.gif"}) {
    tqImagen image(Path(name), nullptr, wxID_ANY, wxPoint(30, 30), wxSize(200, 200), 1);
    ASSERT_TRUE(image.GetBitmap().IsOk()) << name;
    EXPECT_EQ(image.GetBitmap().GetSize(), wxSize(400, 100)) << name;
    EXPECT_EQ(image.m_size, wxSize(200, 50)) << name;
    EXPECT_EQ(image.GetPosition(), wxPoint(30, 30)) << name;
  }
  EXPECT_TRUE(zdtest::Dialogs().shown.empty());
}

// The object shows no box itself: it keeps the text of its "File Error" box
// for the page that inserts it.
TEST_F(PictureFiles, BadFilesAreRefusedWithTheTextOfTheFileErrorBox) {
  const char* const names[] = {"wrong.jpg", "wrong.png",   "cut.png",      "cut.jpg",
                               "cut.gif",   "cut.bmp",     "cut.tif",      "garbled.png",
                               "photo.jpe", "noextension", "pics.d/photo", "missing.png"};
  // Pictures whole and well-formed, but over the limits, say so.
  const char* const tooLarge[] = {"huge.png", "frames.gif"};
  std::vector<std::pair<const char*, wxString>> cases;
  for (const char* name : names) cases.emplace_back(name, kBadPictureMessage);
  for (const char* name : tooLarge) cases.emplace_back(name, TooLargePictureMessage());
  for (const auto& [name, message] : cases) {
    for (int kind = 0; kind < 2; ++kind) {
      wxBitmap picture;
      wxSize size;
      wxString failure;
      if (kind == 0) {
        tqImagen image(Path(name), nullptr, wxID_ANY, wxPoint(30, 30), wxSize(200, 200), 1);
        picture = image.GetBitmap();
        size = image.m_size;
        failure = image.SourceFailure();
      } else {
        tqFondo background(Path(name), nullptr, wxID_ANY, wxPoint(30, 30), wxSize(200, 200), 1);
        picture = background.GetBitmap();
        size = background.m_size;
        failure = background.SourceFailure();
      }
      EXPECT_FALSE(picture.IsOk()) << name;
      EXPECT_EQ(size, wxSize(200, 200)) << name;
      EXPECT_EQ(failure, message) << name;
    }
  }
  EXPECT_TRUE(zdtest::Dialogs().shown.empty());
  // The decoders' own complaints are held back: the box says it once.
  for (const wxString& error : zdtest::Log().Errors()) ADD_FAILURE() << error;
}

TEST_F(PictureFiles, AnUnknownSourceKindHasItsOwnBox) {
  tqImagen image(Path("good.png"), nullptr, wxID_ANY, wxPoint(0, 0), wxSize(200, 200), 3);
  EXPECT_FALSE(image.GetBitmap().IsOk());
  EXPECT_EQ(image.SourceFailure(), "Invalid Image Type!\nCould not load image!");
  EXPECT_TRUE(zdtest::Dialogs().shown.empty());
}

// The "File Error" box, answered while a wxTEST_DIALOG runs.
class ExpectFileError : public wxExpectModalBase<wxMessageDialog, ExpectFileError> {
 protected:
  int OnInvoked(wxMessageDialog* box) const override {
    EXPECT_EQ(box->GetTitle(), "File Error");
    EXPECT_EQ(box->GetMessage(), "Invalid Graphic File Format!\nCould not load image file!");
    return wxID_OK;
  }
};

TEST_F(PictureFiles, ChoosingABackgroundWithTheRightButton) {
  tqFondo background(nullptr);
  background.SetRect(wxRect(0, 0, 40, 30));
  wxMouseEvent up(wxEVT_RIGHT_UP);
  // A small background is made 100 x 100 first, then fitted to the picture.
  wxTEST_DIALOG(background.ProcessMouseEvent(up), wxExpectModal<wxFileDialog>(Path("good.png")));
  EXPECT_EQ(background.GetBitmap().GetSize(), wxSize(400, 100));
  EXPECT_EQ(background.m_size, wxSize(100, 25));

  // A file that fails, or one of another type, leaves the picture and the
  // size as they were.
  const wxBitmap before = background.GetBitmap();
  for (const char* name : {"cut.png", "photo.jpe"}) {
    wxTEST_DIALOG(background.ProcessMouseEvent(up), wxExpectModal<wxFileDialog>(Path(name)),
                  ExpectFileError());
    EXPECT_TRUE(background.GetBitmap().IsSameAs(before)) << name;
    EXPECT_EQ(background.m_size, wxSize(100, 25)) << name;
  }

  // Cancelling changes nothing.
  wxTEST_DIALOG(background.ProcessMouseEvent(up),
                wxExpectModal<wxFileDialog>(Path("good.jpg"), wxID_CANCEL));
  EXPECT_TRUE(background.GetBitmap().IsSameAs(before));
}

}  // namespace
