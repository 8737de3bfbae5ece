/*
 * Owns image lists through a vector of raw pointers; DeleteAll nulls each entry after deleting it,
 * so a later Clear or the destructor never deletes a list twice.
 */
#include "workspace/LblImageListArray.h"

#include <wx/imaglist.h>

LblImageListArray::~LblImageListArray() { Clear(); }

void LblImageListArray::Add(wxImageList* list) { m_lists.push_back(list); }

void LblImageListArray::DeleteAll() {
  for (wxImageList*& list : m_lists) {
    delete list;
    list = nullptr;
  }
}

void LblImageListArray::Clear() {
  DeleteAll();
  m_lists.clear();
}

wxImageList* LblImageListArray::Item(size_t index) const {
  return index < m_lists.size() ? m_lists[index] : nullptr;
}
