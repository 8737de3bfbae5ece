#include "resources/WhenFirstShown.h"

#include <wx/window.h>

#include <deque>
#include <memory>

namespace {

// The actions not run yet, in the order they were asked for. The window's
// handlers own each; what is kept here goes with them.
std::deque<std::weak_ptr<std::function<void()>>>& Waiting() {
  static std::deque<std::weak_ptr<std::function<void()>>> waiting;
  return waiting;
}

// Runs what pending holds, once; false when it held nothing.
bool RunOnce(std::function<void()>& pending) {
  if (!pending) return false;
  const std::function<void()> once = std::move(pending);
  pending = nullptr;
  once();
  return true;
}

}  // namespace

void WhenFirstShown(wxWindow& window, std::function<void()> action) {
  wxWindow* target = &window;
  // Shared by both handlers; emptied once it has run.
  auto pending = std::make_shared<std::function<void()>>();
  *pending = [action = std::move(action), target] {
    action();
    target->Refresh(false);
  };
  Waiting().push_back(pending);
  const auto run = [pending] { RunOnce(*pending); };
  window.Bind(wxEVT_SHOW, [run](wxShowEvent& event) {
    if (event.IsShown()) run();
    event.Skip();
  });
  window.Bind(wxEVT_PAINT, [run](wxPaintEvent& event) {
    run();
    event.Skip();
  });
}

bool RunNextFirstShowAhead() {
  std::deque<std::weak_ptr<std::function<void()>>>& waiting = Waiting();
  while (!waiting.empty()) {
    const std::shared_ptr<std::function<void()>> pending = waiting.front().lock();
    waiting.pop_front();
    if (pending && RunOnce(*pending)) return true;
  }
  return false;
}
