#include "label/Label.h"

#include "label/LabelFileFormat.h"
#include "label/LblForm.h"
#include "objects/ObjectHost.h"
#include "objects/PictureFile.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"

#include <wx/stream.h>

#include <algorithm>
#include <memory>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(Label, wxObject);

namespace {

// The file holds any Int32; the objects' geometry adds and subtracts in int.
// Within a million pixels either way, far beyond any canvas or page, none of
// that can overflow, so a rectangle read is brought into that range before
// an object takes it (a negative size stays negative: drawing skips it).
constexpr std::int32_t kGeometryLimit = 1 << 20;

void ClampGeometry(LblRect& rect) {
  for (std::int32_t* value : {&rect.x, &rect.y, &rect.width, &rect.height})
    *value = std::clamp(*value, -kGeometryLimit, kGeometryLimit);
}

}  // namespace

Label::Label() : m_name("No Name") {}

Label::~Label() {
  ClearObjects();
  delete m_form;
}

void Label::ClearObjects() {
  delete m_background;
  m_background = nullptr;
  // Topmost first; each object leaves the canvas as it goes.
  tqObjetoList objects;
  objects.swap(m_objects);
  for (tqObjeto* object : objects) delete object;
  m_lastId = 0;
}

void Label::Reset() {
  m_name = "No Name";
  m_type = 0;
  delete m_form;
  m_form = nullptr;
  ClearObjects();
}

void Label::SetForm(const int& type, const LblForm& form) {
  m_name = "No Name";
  m_type = type;
  delete m_form;
  m_form = new LblForm(form);
  ClearObjects();
}

void Label::SetBackground(const tqFondo& background) {
  delete m_background;
  m_background = new tqFondo(background);
}

void Label::DeleteBackground() {
  delete m_background;
  m_background = nullptr;
}

int Label::AddObject(tqObjeto* object) {
  m_objects.insert(m_objects.begin(), object);
  return Number(*object);
}

int Label::Number(tqObjeto& object) {
  // The number is the object's identifier, which is also its window's.
  object.SetId(++m_lastId);
  object.m_id = m_lastId;
  return m_lastId;
}

tqObjeto* Label::FindObject(int id) const {
  for (tqObjeto* object : m_objects)
    if (object->GetId() == id) return object;
  return nullptr;
}

void Label::RemoveObject(int id) {
  auto it = std::find_if(m_objects.begin(), m_objects.end(),
                         [id](const tqObjeto* object) { return object->GetId() == id; });
  if (it == m_objects.end()) return;
  tqObjeto* object = *it;
  m_objects.erase(it);
  delete object;
}

int Label::IndexOf(const tqObjeto* object) const {
  auto it = std::find(m_objects.begin(), m_objects.end(), object);
  return it == m_objects.end() ? -1 : static_cast<int>(it - m_objects.begin());
}

bool Label::Save(wxOutputStream& out, const wxString& name) {
  m_name = name;
  LblFileWriter writer(out);
  if (!writer.WriteHeader(m_type, m_name, m_form ? m_form->m_name : wxString())) return false;
  if (!writer.WriteBackgroundFlag(m_background != nullptr)) return false;
  if (m_background && !m_background->Save(out)) return false;
  if (!writer.WriteObjectCount(static_cast<std::int32_t>(m_objects.size()))) return false;
  // From the bottom-most object up, so that reading stacks them again.
  for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
    tqObjeto* object = *it;
    auto* text = dynamic_cast<tqTexto*>(object);
    if (!writer.WriteObjectKind(text ? LblObjectKind::Text : LblObjectKind::Image)) return false;
    // What is typed into an open editor is part of the label too.
    if (text) text->TakeEditorText();
    if (!object->Save(out)) return false;
  }
  return SaveMasks(writer) && out.IsOk();
}

bool Label::SaveMasks(LblFileWriter& writer) {
  // The trailer numbers the pictures as the file has them: 0 the background,
  // then the object entries from 1. Each mask is made as it is written.
  struct Masked {
    std::int32_t record;
    tqFondo* background;
    tqImagen* image;
  };
  std::vector<Masked> masked;
  if (m_background && PictureIsMasked(m_background->m_picture))
    masked.push_back({0, m_background, nullptr});
  std::int32_t record = 0;
  for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
    ++record;
    if (auto* image = dynamic_cast<tqImagen*>(*it))
      if (PictureIsMasked(image->m_picture)) masked.push_back({record, nullptr, image});
  }
  if (masked.empty()) return true;
  if (!writer.WriteTrailerHead(static_cast<std::int32_t>(masked.size()))) return false;
  for (const Masked& m : masked) {
    const wxSize size =
        m.background ? m.background->m_picture.GetSize() : m.image->m_picture.GetSize();
    std::vector<unsigned char> bits = m.background ? m.background->MaskBits() : m.image->MaskBits();
    // A mask that could not be made hides nothing.
    if (bits.size() != LblMaskBytes(size.x, size.y))
      bits.assign(LblMaskBytes(size.x, size.y), 0xFF);
    if (!writer.WriteMask(m.record, size.x, size.y, bits.data())) return false;
  }
  return true;
}

bool Label::Load(wxInputStream& in, ObjectHost* host, LblReadError* error, bool* masksDropped) {
  const wxFileOffset length = in.GetLength();
  const wxFileOffset at = in.TellI();
  if (length != wxInvalidOffset && at != wxInvalidOffset && length >= at) {
    LblReadResult read = ReadLabelFile(in, static_cast<std::uint64_t>(length - at));
    return Build(read, host, error, masksDropped);
  }
  // A stream that cannot tell its length is read whole first.
  std::vector<unsigned char> bytes;
  std::size_t used = 0;
  for (;;) {
    if (bytes.size() - used < 65536) bytes.resize(std::max<std::size_t>(2 * bytes.size(), 65536));
    in.Read(bytes.data() + used, bytes.size() - used);
    if (in.LastRead() == 0) break;
    used += in.LastRead();
  }
  return Load(bytes.data(), used, host, error, masksDropped);
}

bool Label::Load(const unsigned char* data, size_t size, ObjectHost* host, LblReadError* error,
                 bool* masksDropped) {
  LblReadResult read = ReadLabelFile(data, size);
  return Build(read, host, error, masksDropped);
}

bool Label::Build(LblReadResult& read, ObjectHost* host, LblReadError* error, bool* masksDropped) {
  // The whole file is read and checked before anything of it is built.
  if (error) *error = read.error;
  if (masksDropped) *masksDropped = read.IsOk() && read.masksDropped;
  if (!read.IsOk()) return false;
  LblFileContent& content = read.content;

  SetForm(content.type, LblForm::FromTemplate(content.type, content.templateNumber));
  m_name = content.name;

  // The objects come bottom-most first, each put in front of the ones before
  // it as AddObject would: they are numbered in that order and stacked by
  // one reversal at the end, so that a label of a million objects is built
  // in as many steps.
  m_objects.reserve(content.objects.size());
  if (content.background) {
    ClampGeometry(content.background->base);
    tqFondo background(host);
    background.Load(*content.background);
    SetBackground(background);
  }
  for (LblObjectRecord& record : content.objects) {
    std::unique_ptr<tqObjeto> object;
    if (auto* picture = std::get_if<LblPictureRecord>(&record)) {
      ClampGeometry(picture->base);
      auto image = std::make_unique<tqImagen>(host);
      image->Load(*picture);
      object = std::move(image);
    } else {
      LblTextRecord& textRecord = *std::get<LblTextBox>(record);
      ClampGeometry(textRecord.base);
      ClampGeometry(textRecord.textRect);
      auto text = std::make_unique<tqTexto>(host);
      text->Load(textRecord);
      object = std::move(text);
    }
    Number(*object);
    m_objects.push_back(object.release());
  }
  std::reverse(m_objects.begin(), m_objects.end());
  if (host && !m_objects.empty()) host->SetPendingObject(m_objects.front()->m_id);
  return true;
}
