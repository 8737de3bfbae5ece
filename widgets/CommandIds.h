// Every identifier of the program's own commands and windows, in one table.
//
// The numbers are fixed: menus, the header tool panel, the canvas and the
// work pages pass commands to each other by identifier and catch them in
// static event tables by range, so the order here is part of the design
// (the object commands, for instance, run from the pointer to the right turn
// without a gap, and the format commands follow them). A label type travels
// as kCmdLabelTypeBase plus its type (1 to 6).
#pragma once

enum CommandId : int {
  // Windows that need an identifier of their own.
  kWinEditGroup = 6000,
  kWinGalleryToolBar = 6001,
  kWinFormatToolBar = 6002,
  kWinStatusBar = 6003,
  kWinPrintGroup = 6004,
  kWinCalibrationPanel = 6005,
  kWinPagePanel = 6006,
  kWinPaperPanel = 6007,

  // Menu commands.
  kCmdOpenLabel = 6009,
  kCmdBackgroundFromFile = 6011,
  kCmdImageFromFile = 6012,
  kCmdHelp = 6013,
  kCmdAbout = 6014,

  // Work modes.
  kCmdLabelTypeMode = 6016,
  kCmdEditMode = 6017,
  kCmdPrintMode = 6018,

  // Object kinds.
  kCmdBackgroundKind = 6019,
  kCmdTextKind = 6020,
  kCmdImageKind = 6021,

  // Object commands, carried out by the canvas.
  kCmdPointer = 6022,
  kCmdDelete = 6023,
  kCmdCopy = 6024,
  kCmdCut = 6025,
  kCmdPaste = 6026,
  kCmdToTop = 6027,
  kCmdToBottom = 6028,
  kCmdForward = 6029,
  kCmdBackward = 6030,
  kCmdFlipVertically = 6031,
  kCmdFlipHorizontally = 6032,
  kCmdTurnLeft = 6033,
  kCmdTurnRight = 6034,

  // Format commands of the format toolbar.
  kCmdTransparency = 6036,
  kCmdTextFormat = 6037,
  kCmdAlignLeft = 6038,
  kCmdAlignCentre = 6039,
  kCmdAlignRight = 6040,
  kCmdTextHorizontal = 6041,
  kCmdTextTurned = 6042,
  kCmdTextStacked = 6043,

  // The gallery toolbar: insertion from a file and the thumbnail views.
  kCmdFromFile = 6044,
  kCmdListView = 6045,
  kCmdMosaicView = 6046,

  // Printing.
  kCmdPrintTest = 6047,
  kCmdPreview = 6048,
  kCmdPrint = 6049,

  // Calibration of the printed sheet, in steps of 0.5 mm.
  kCmdCalibrateUp = 6050,
  kCmdCalibrateDown = 6051,
  kCmdCalibrateLeft = 6052,
  kCmdCalibrateRight = 6053,
  kCmdCalibrateRestore = 6054,

  kCmdApplyLayout = 6055,

  // Controls of the work pages and the template dialog.
  kWinTemplatePreview = 6056,
  kWinLayoutsCaption = 6057,
  kWinGalleryCaption = 6058,
  kWinCalibrationPicture = 6059,
  kWinXReadOut = 6060,
  kWinYReadOut = 6061,
  kWinRotationCombo = 6063,
  kWinTemplateList = 6064,
  kWinTemplateLayoutList = 6065,
  kWinTransparencyCombo = 6067,
  kWinThemeList = 6068,
  kWinGalleryList = 6069,
  kWinLayoutList = 6070,

  // Label types: kCmdLabelTypeBase + type, from the CD label to the spine
  // and complement strips.
  kCmdLabelTypeBase = 6071,
  kCmdFirstLabelType = kCmdLabelTypeBase + 1,
  kCmdLastLabelType = kCmdLabelTypeBase + 6,

  // A text object's in-place editor, shared by every text object.
  kWinTextEditor = 6078,
};
