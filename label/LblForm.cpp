/*
 * Describes a label shape: a name, a size and two optional bitmaps it owns as heap copies.
 * FromTemplate looks the template's names up in LabelCatalogue, loads the pictures from the XRC
 * resources and turns the mask monochrome; the constructors and destructor keep each form owning
 * its own bitmaps.
 */
#include "label/LblForm.h"

#include "label/LabelCatalogue.h"
#include "widgets/BitmapHelpers.h"

#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(LblForm, wxObject);

namespace {
wxBitmap* CopyIfValid(const wxBitmap& bitmap) {
  // An invalid bitmap is stored as null, so a null pointer marks a missing picture.
  return bitmap.IsOk() ? new wxBitmap(bitmap) : nullptr;
}
}  // namespace

LblForm::LblForm() : m_name("No Name") {}

LblForm::LblForm(const wxString& name, const wxSize& size, const wxBitmap& mask,
                 const wxBitmap& region)
    : m_name(name),
      m_width(size.x),
      m_height(size.y),
      m_mask(CopyIfValid(mask)),
      m_region(CopyIfValid(region)) {}

// Each copy gets bitmaps of its own because every destructor deletes its pointers; assignment is
// deleted.
LblForm::LblForm(const LblForm& other)
    : wxObject(),
      m_name(other.m_name),
      m_width(other.m_width),
      m_height(other.m_height),
      m_mask(other.m_mask ? new wxBitmap(*other.m_mask) : nullptr),
      m_region(other.m_region ? new wxBitmap(*other.m_region) : nullptr),
      m_fromCatalogue(other.m_fromCatalogue) {}

LblForm::~LblForm() {
  delete m_mask;
  delete m_region;
}

LblForm LblForm::FromTemplate(int type, int templateNumber) {
  const wxString name = LabelCatalogue::ShapeName(type, templateNumber).value_or("No Name");
  const auto maskName = LabelCatalogue::ShapeMaskName(type, templateNumber);
  const auto regionName = LabelCatalogue::ShapeRegionName(type, templateNumber);
  const wxBitmap mask = maskName ? wxXmlResource::Get()->LoadBitmap(*maskName) : wxNullBitmap;
  const wxBitmap region = regionName ? wxXmlResource::Get()->LoadBitmap(*regionName) : wxNullBitmap;
  // Without a mask the size is 0 x 0 and m_fromCatalogue stays false, though a region that was
  // found is still kept.
  if (!mask.IsOk()) return LblForm(name, wxSize(0, 0), wxNullBitmap, region);
  // A depth-1 bitmap keeps grey pixels on GTK: the monochrome form is made on
  // the pixels, white staying white and every other colour turning black.
  const wxBitmap mono(MonochromeImage(mask.ConvertToImage()), 1);
  // The width and height come from the loaded mask picture.
  LblForm form(name, mask.GetSize(), mono, region);
  form.m_fromCatalogue = true;
  return form;
}
