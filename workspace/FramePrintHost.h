// The print page's host in the program: the main frame's open label, drawn
// by the frame's label canvas.
#pragma once

#include "printing/PrintHost.h"

class BasicDocFrame;

class FramePrintHost : public PrintHost {
 public:
  explicit FramePrintHost(BasicDocFrame& frame) : m_frame(frame) {}

  bool HasLabel() const override;
  std::optional<LabelPictures> RenderLabel(const wxSize& size, bool withShape) override;
  std::unique_ptr<LabelPainter> NewLabelPainter() override;

 private:
  BasicDocFrame& m_frame;
};
