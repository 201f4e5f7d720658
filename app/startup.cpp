// Start-up and the application object.
#include "app/startup.h"

#include <csignal>
#include <memory>

#include "app/frmabout.h"
#include "app/logo.h"
#include "app/product.h"
#include "engine/modcamera.h"
#include "framework/app.h"
#include "framework/window.h"

namespace {

// The application object: it adds nothing to the framework's own.
class App : public fw::Application {};

}  // namespace

void InitProgram() {
  // A write past the file-size limit (ulimit -f) then fails as any other
  // write does, and is reported, instead of ending the program unannounced.
  std::signal(SIGXFSZ, SIG_IGN);
  fw::SetProgramInfo({.title = kProgramTitle, .resources_name = "quendrix"});
  ResetModCamera();
  ResetLogoCache();
  RegisterSettingsWindow();
}

void StartProgram() {
  fw::SetApplication(std::make_unique<App>());
  fw::Windows::Instance("frmAbout");
}

void EndProgram() {
  fw::Windows::Reset();
  fw::SetApplication(nullptr);
  ResetModCamera();
}
