#include "resources/WhenFirstShown.h"

#include <wx/window.h>

#include <memory>

void WhenFirstShown(wxWindow& window, std::function<void()> action) {
  // Shared by both handlers; emptied once it has run.
  auto pending = std::make_shared<std::function<void()>>(std::move(action));
  wxWindow* target = &window;
  const auto run = [pending, target] {
    if (!*pending) return;
    const std::function<void()> once = std::move(*pending);
    *pending = nullptr;
    once();
    target->Refresh(false);
  };
  window.Bind(wxEVT_SHOW, [run](wxShowEvent& event) {
    if (event.IsShown()) run();
    event.Skip();
  });
  window.Bind(wxEVT_PAINT, [run](wxPaintEvent& event) {
    run();
    event.Skip();
  });
}
