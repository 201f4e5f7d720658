// The main window's properties and its 43 controls as laid out, their handler
// bindings, and the registration of the window class.
#include <memory>

#include "app/logo.h"
#include "app/product.h"
#include "engine/engine.h"
#include "mainwindow/common.h"
#include "mainwindow/frmcameramain.h"

namespace {

// Every control gets this font at size 12 through the place helper; txtDist alone is set back to
// size 11 after it is created.
constexpr const char* kFont = "Tahoma";

}  // namespace

void RegisterMainWindow() {
  // The factory makes a new window each time it is called and hands it to the framework as a
  // unique_ptr.
  fw::Windows::Register("frmCameraMain", [] { return std::make_unique<frmCameraMain>(); });
}

// The constructor only names the window; every control pointer stays null until Layout creates the
// controls.
frmCameraMain::frmCameraMain() : fw::Window("frmCameraMain") {}

void frmCameraMain::Layout() {
  fw::WindowProperties& p = MutableProperties();
  p.title = kProgramTitle;
  p.width = 358;
  p.height = 416;

  // Shared by every helper below: the box is left, top, width, height in window coordinates,
  // followed by the font and the tab position.
  auto place = [](fw::RectControl& c, int left, int top, int width, int height, int tab) {
    c.SetBox(left, top, width, height);
    c.SetFont(kFont, 12);
    c.SetTabIndex(tab);
  };
  // Each helper returns a pointer to the control that Add created, and that pointer is stored in
  // the member of the same name.
  auto label = [&](const char* name, int left, int top, int width, int height, const char* text, int tab,
                   fw::Align align) {
    auto& l = Add<fw::Label>(name);
    place(l, left, top, width, height, tab);
    l.SetText(text);
    l.SetAlignment(align);
    return &l;
  };
  // Result values start as a bold, left-aligned "0"; ClearResults later writes the blank "------"
  // into these same six labels.
  auto value = [&](const char* name, int left, int top, int width, int height, int tab) {
    auto* l = label(name, left, top, width, height, "0", tab, fw::Align::Left);
    l->SetBold(true);
    return l;
  };
  // These English captions hold only until TranslateMain writes the language's texts into them and
  // into the Quit caption.
  auto caption = [&](const char* name, int left, int top, int width, int height, const char* text, int tab) {
    return label(name, left, top, width, height, text, tab, fw::Align::Right);
  };
  auto button = [&](const char* name, int left, int top, int width, int height, const char* text, int tab) {
    auto& b = Add<fw::PushButton>(name);
    place(b, left, top, width, height, tab);
    b.SetCaption(text);
    return &b;
  };
  auto field = [&](const char* name, int left, int top, int width, int height, const char* text, int tab) {
    auto& f = Add<fw::TextField>(name);
    place(f, left, top, width, height, tab);
    f.SetText(text);
    return &f;
  };
  auto list = [&](const char* name, int left, int top, int width, int height, int tab) {
    auto& m = Add<fw::PopupMenu>(name);
    place(m, left, top, width, height, tab);
    m.SetInitialIndex(0);
    return &m;
  };

  // GetMaxAperture shows this label with " f/" and the diffraction limit when the selected
  // aperture is past it, and hides it and clears its help tag otherwise.
  notOKbox = label("notOKbox", 311, 176, 45, 18, "", 42, fw::Align::Left);
  notOKbox->SetBold(true);
  notOKbox->SetTextColor(0xFF0000);
  notOKbox->SetMultiline(false);
  notOKbox->SetHelpTag("Maximum f999");

  cmdApHalf = button("cmdApHalf", 209, 178, 38, 18, "1/2", 0);
  // Bold marks the active scale, and LoadDropDowns starts with the third-stop sequence.
  cmdApThirds = button("cmdApThirds", 167, 178, 38, 18, "1/3", 1);
  cmdApThirds->SetBold(true);

  txtFocLen = field("txtFocLen", 257, 150, 55, 20, "0", 3);
  txtCOC = field("txtCOC", 248, 127, 55, 20, "txtCOC", 4);
  // The hyperfocal field and txtDist sit almost on top of each other; cboDistance_Change shows at
  // most one of them for the chosen distance mode. This one is read-only because only ReCalcHFD
  // writes it.
  txtHFDist = field("txtHFDist", 267, 205, 50, 17, "txtHFDist", 5);
  txtHFDist->SetBold(true);
  txtHFDist->SetReadOnly(true);
  txtDist = field("txtDist", 267, 202, 53, 20, "0", 6);
  txtDist->SetFont(kFont, 11);

  spinFLd = button("spinFLd", 326, 157, 29, 20, "-", 7);
  spinFLd->SetBold(true);
  spinFLd->SetHelpTag("Decrease focal length");
  spinFLu = button("spinFLu", 326, 142, 29, 20, "+", 8);
  spinFLu->SetBold(true);
  spinFLu->SetHelpTag("Increase focal length");
  spinDd = button("spinDd", 326, 214, 29, 20, "-", 9);
  spinDd->SetBold(true);
  spinDd->SetHelpTag("Decrease distance");
  spinDu = button("spinDu", 326, 198, 29, 20, "+", 10);
  spinDu->SetBold(true);
  spinDu->SetHelpTag("Increase distance");
  cmdCalc = button("cmdCalc", 312, 124, 42, 18, "Calc", 11);
  cmdQuit = button("cmdQuit", 244, 385, 99, 26, "Quit", 12);

  // Each list starts at row 0. LoadDropDowns fills the format and distance lists without clearing
  // them first, so they must be empty here.
  cboDistance = list("cboDistance", 167, 200, 95, 22, 13);
  cboAperture = list("cboAperture", 251, 176, 60, 20, 14);
  cboFocLen = list("cboFocLen", 167, 150, 78, 22, 15);
  cboFilmFormat = list("cboFilmFormat", 167, 72, 129, 22, 16);
  cboResolution = list("cboResolution", 167, 98, 127, 22, 17);
  // This placeholder row is deleted once LoadDropDowns fills the resolution list.
  cboResolution->AddRow("Combo1");
  cboResolution->SetHelpTag(engine::kResolutionHelpTag);
  cboCOC = list("cboCOC", 167, 124, 65, 22, 18);

  // Each value label shares its top with the caption to its left, apart from the near focus pair,
  // which are one pixel apart.
  lblHeight = value("lblHeight", 171, 355, 140, 22, 19);
  lblIH = caption("lblIH", 8, 355, 151, 22, "Image Height", 20);
  lblWidth = value("lblWidth", 171, 330, 140, 22, 21);
  lblIW = caption("lblIW", 8, 330, 151, 22, "Image Width", 22);
  lblDepth = value("lblDepth", 171, 304, 140, 22, 23);
  lblTD = caption("lblTD", 8, 304, 151, 22, "Total Depth", 24);
  lblFarFoc = value("lblFarFoc", 171, 282, 140, 22, 25);
  lblFFoc = caption("lblFFoc", 8, 282, 151, 22, "Far Focus", 26);
  lblNearFoc = value("lblNearFoc", 171, 258, 140, 22, 27);
  lblNFoc = caption("lblNFoc", 8, 257, 151, 22, "Near Focus", 28);
  lblAOV = value("lblAOV", 171, 231, 140, 22, 29);
  lblAng = caption("lblAng", 8, 230, 151, 22, "Angle of View", 30);
  lblDistance = caption("lblDistance", 8, 204, 151, 22, "Distance", 32);
  lblAP = caption("lblAP", 8, 180, 151, 22, "Aperture", 33);
  lblFL = caption("lblFL", 8, 155, 151, 22, "Focal Length", 34);
  lblRes = caption("lblRes", 8, 104, 151, 22, "Resolution", 35);
  lblFF = caption("lblFF", 8, 76, 151, 22, "Film Format", 36);
  lblCOC = caption("lblCOC", 8, 130, 151, 22, "Circle Of Confusion", 37);

  Softlogo = &Add<fw::Canvas>("Softlogo");
  SetUpLogoCanvas(*Softlogo, 68, 12, 38);

  // The three step buttons share the tool tip of the distance "-" button.
  DistanceSelect0 = button("DistanceSelect0", 305, 240, 50, 20, mainwindow::kMetreSteps[0].caption, 39);
  // The steps start with metre captions. cboDistance_Change rewrites them for the current units
  // and makes DistanceSelect1 the bold one when manual mode starts.
  DistanceSelect0->SetBold(true);
  DistanceSelect0->SetHelpTag("Decrease distance");
  DistanceSelect1 = button("DistanceSelect1", 305, 265, 50, 20, mainwindow::kMetreSteps[1].caption, 40);
  DistanceSelect1->SetHelpTag("Decrease distance");
  DistanceSelect2 = button("DistanceSelect2", 305, 290, 50, 20, mainwindow::kMetreSteps[2].caption, 41);
  DistanceSelect2->SetHelpTag("Decrease distance");

  cmdhelp = button("cmdhelp", 113, 385, 119, 26, "Help", 43);
  CallMain = button("CallMain", 8, 385, 87, 26, "<--", 44);
  CallMain->SetBold(true);
}

// Bind dereferences every control pointer, so it can run only after Layout has assigned them. Each
// lambda captures this and forwards to the handler of the same name.
void frmCameraMain::Bind() {
  cmdApHalf->Action = [this] { cmdApHalf_Action(); };
  cmdApThirds->Action = [this] { cmdApThirds_Action(); };
  // The focal-length field computes on each key release and again when the entry is finished,
  // which also catches edits made with the mouse.
  txtFocLen->KeyUp = [this](const std::string& key) { txtFocLen_KeyUp(key); };
  txtFocLen->EntryFinished = [this] { txtFocLen_EntryFinished(); };
  // The distance field reacts to text changes rather than key releases; an entry still waiting is
  // judged when EntryFinished fires.
  txtDist->TextChange = [this] { txtDist_TextChange(); };
  txtDist->EntryFinished = [this] { txtDist_EntryFinished(); };
  spinFLd->Action = [this] { spinFLd_Action(); };
  spinFLu->Action = [this] { spinFLu_Action(); };
  spinDd->Action = [this] { spinDd_Action(); };
  spinDu->Action = [this] { spinDu_Action(); };
  cmdCalc->Action = [this] { cmdCalc_Action(); };
  cmdQuit->Action = [this] { cmdQuit_Action(); };
  cboDistance->Change = [this] { cboDistance_Change(); };
  cboAperture->Change = [this] { cboAperture_Change(); };
  cboFocLen->Change = [this] { cboFocLen_Change(); };
  cboFilmFormat->Change = [this] { cboFilmFormat_Change(); };
  cboResolution->Change = [this] { cboResolution_Change(); };
  cboCOC->Change = [this] { cboCOC_Change(); };
  DistanceSelect0->Action = [this] { DistanceSelect0_Action(); };
  DistanceSelect1->Action = [this] { DistanceSelect1_Action(); };
  DistanceSelect2->Action = [this] { DistanceSelect2_Action(); };
  cmdhelp->Action = [this] { cmdhelp_Action(); };
  CallMain->Action = [this] { CallMain_Action(); };
}
