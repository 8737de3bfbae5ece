// The content of one label: name, type, shape, background and the image and
// text objects, topmost first. The label owns everything it holds.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class LblForm;
class tqFondo;
class tqObjeto;
class wxInputStream;
class wxOutputStream;
class ObjectHost;
struct LblReadResult;
class LblFileWriter;
enum class LblReadError;

// The label's objects in stacking order: index 0 is the topmost object.
using tqObjetoList = std::vector<tqObjeto*>;

class Label : public wxObject {
 public:
  Label();
  Label(const Label&) = delete;
  Label& operator=(const Label&) = delete;
  ~Label() override;

  void ClearObjects();
  void Reset();
  void SetForm(const int& type, const LblForm& form);
  void SetBackground(const tqFondo& background);
  void DeleteBackground();
  // Puts the object in front of all others and numbers it: the identifier
  // handed out becomes its m_id and its window identifier, and is returned.
  int AddObject(tqObjeto* object);
  tqObjeto* FindObject(int id) const;
  void RemoveObject(int id);
  // Index of the object in the list, or -1.
  int IndexOf(const tqObjeto* object) const;

  // The label file. Save writes `name` as the label's name; Load reads the
  // whole file and builds the objects on host (window-less objects when
  // null). Load is false in every failure, with the reason in *error when
  // given (LblReadError::BadMagic: the file is not a label at all, which the
  // user is told; InvalidLabelFormatMessage). *masksDropped, when given,
  // says whether a label read came without its pictures' masks, which the
  // file had but could not give (DroppedMasksMessage).
  bool Save(wxOutputStream& out, const wxString& name);
  bool Load(wxInputStream& in, ObjectHost* host, LblReadError* error = nullptr,
            bool* masksDropped = nullptr);
  bool Load(const unsigned char* data, size_t size, ObjectHost* host, LblReadError* error = nullptr,
            bool* masksDropped = nullptr);

  wxString m_name;
  int m_type = 0;
  LblForm* m_form = nullptr;
  tqObjetoList m_objects;
  tqFondo* m_background = nullptr;
  int m_lastId = 0;

 private:
  // Gives the object the next identifier, which it returns.
  int Number(tqObjeto& object);
  // Builds the label from a file read (its pixels are taken over).
  bool Build(LblReadResult& read, ObjectHost* host, LblReadError* error, bool* masksDropped);
  // The trailer after the objects: the masks of the masked pictures.
  bool SaveMasks(LblFileWriter& writer);

  wxDECLARE_DYNAMIC_CLASS(Label);
};
