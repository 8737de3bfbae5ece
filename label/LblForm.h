// The shape of a label: its template's name ("CDLBL_1"), size, 1-bit mask
// (white = label area) and region picture, fetched from the embedded pictures.
#pragma once

#include <wx/bitmap.h>
#include <wx/object.h>
#include <wx/string.h>

class LblForm : public wxObject {
 public:
  LblForm();
  LblForm(const wxString& name, const wxSize& size, const wxBitmap& mask, const wxBitmap& region);
  LblForm(const LblForm& other);
  LblForm& operator=(const LblForm&) = delete;
  ~LblForm() override;

  // Builds the shape of template `templateNumber` of label type `type` from
  // the embedded pictures, with the mask made strictly two-coloured. A
  // picture that is not found gives a shape of size 0 x 0 without pictures.
  static LblForm FromTemplate(int type, int templateNumber);

  wxString m_name;
  int m_width = 0;
  int m_height = 0;
  wxBitmap* m_mask = nullptr;
  wxBitmap* m_region = nullptr;
  // Made by FromTemplate: the same name always stands for the same pictures,
  // so what was fitted from them once can be kept.
  bool m_fromCatalogue = false;

 private:
  wxDECLARE_DYNAMIC_CLASS(LblForm);
};
