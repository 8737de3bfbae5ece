// A growable array of image lists that owns the lists it holds: one list of
// page-layout pictures per template in the template dialog, one thumbnail list
// per gallery theme in the editor page.
#pragma once

#include <cstddef>
#include <vector>

class wxImageList;

class LblImageListArray {
 public:
  LblImageListArray() = default;
  LblImageListArray(const LblImageListArray&) = delete;
  LblImageListArray& operator=(const LblImageListArray&) = delete;
  ~LblImageListArray();

  // Takes ownership of list (which may be null).
  void Add(wxImageList* list);
  // Deletes every list held; the entries stay, null, until Clear.
  void DeleteAll();
  // Deletes what is still held and empties the array.
  void Clear();

  size_t GetCount() const { return m_lists.size(); }
  bool IsEmpty() const { return m_lists.empty(); }
  // Null for an index outside the array or a list already deleted.
  wxImageList* Item(size_t index) const;
  wxImageList* operator[](size_t index) const { return Item(index); }

 private:
  std::vector<wxImageList*> m_lists;
};
