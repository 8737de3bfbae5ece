#include "tests/resources/RegisterSets.h"

#include "platform/GifImageHandler.h"
#include "resources/ResourceSets.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

namespace zdtest {

namespace {
// The handler list is a protected static of wxFileSystem. The handlers carry
// no class information of their own, so C++ RTTI tells them apart.
class HandlerList : public wxFileSystem {
 public:
  static int CountMemoryHandlers() {
    int n = 0;
    for (wxObject* handler : m_Handlers)
      if (dynamic_cast<wxMemoryFSHandler*>(handler)) ++n;
    return n;
  }
};
}  // namespace

void RegisterLikeStartUp() {
  wxInitAllImageHandlers();
  GifImageHandler::Install();
  wxXmlResource::Get()->InitAllHandlers();
  wxFileSystem::AddHandler(new wxZipFSHandler);
  InitAllResourceSets();
}

int MemoryHandlerCount() { return HandlerList::CountMemoryHandlers(); }

}  // namespace zdtest
