// "Calc", "Quit", "Help" and "<--": the buttons that act on the window or
// the program rather than on an input.
#include "framework/app.h"
#include "framework/files.h"
#include "mainwindow/frmcameramain.h"

namespace {

constexpr const char* kHelpDocument = "Quendrix322.pdf";

}  // namespace

void frmCameraMain::cmdCalc_Action() {
  // No ClearResults first: this is how a circle of confusion typed by hand
  // is taken over.
  CalcAction();
}

void frmCameraMain::cmdQuit_Action() {
  // Ends without writing the settings; only the settings window writes them.
  fw::Quit(0);
}

void frmCameraMain::cmdhelp_Action() {
  const fw::FolderItemPtr item = fw::GetFolderItem(kHelpDocument);
  if (item && item->Exists() && item->Launch()) return;
  fw::MsgBox(std::string("The help document ") + kHelpDocument + " could not be found or opened.");
}

void frmCameraMain::CallMain_Action() {
  // The settings window comes back as it was left; its next OK builds a new
  // main window from the settings.
  Close();
  fw::Windows::Instance("frmAbout").Show();
}
