// What the label document and its view need of the program around them: the
// window that shows the label's name, the canvas its objects are built on and
// drawn in, and the workspace that follows a label once it is read. The main
// frame provides it; without one (a test, a converter) a document still
// reads and writes its label, on no canvas.
#pragma once

class ObjectHost;
class wxView;
class wxTopLevelWindow;

class LabelDocHost {
 public:
  virtual ~LabelDocHost() = default;

  // The window whose title names the label and that shows the wait cursor
  // while a file is read or written; the views' frame.
  virtual wxTopLevelWindow* DocumentWindow() = 0;
  // The canvas the objects of a label being read are built on.
  virtual ObjectHost* LabelObjectHost() = 0;
  // The view the canvas draws and edits for, or null.
  virtual wxView* CanvasView() = 0;
  virtual void SetCanvasView(wxView* view) = 0;
  // The label changed as a whole: the canvas paints it again.
  virtual void RepaintLabel() = 0;
  // Whether the read that the frame asked for succeeded; the frame takes a
  // failed document back itself.
  virtual void LabelOpened(bool succeeded) = 0;
  // After a successful read: the pages follow the label's type (as its
  // command) and shape template.
  virtual void ShowLabel(int typeCommand, int templateNumber) = 0;
};

// The host of the program's documents, or null. The main frame registers
// itself while it lives.
LabelDocHost* DocumentHost();
void SetDocumentHost(LabelDocHost* host);
