// What the shared typing does where the program alone does not show it: a
// character of several bytes is one key (one edit, one release, one
// Backspace), a box that comes up during an edit takes that key's release,
// and typing stops where the field loses the focus or a box takes the click.
#include "tests/support/person.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/controls.h"
#include "framework/headless.h"
#include "framework/window.h"

namespace {

std::vector<std::string> g_log;

// A field whose edit "9?" is refused at once (a box, and the focus to the
// other field), and another field whose entry "bad" is refused when it is
// finished.
class KeyboardWindow : public fw::Window {
 public:
  KeyboardWindow() : Window("KeyboardWindow") {}
  fw::TextField* field = nullptr;
  fw::TextField* other = nullptr;

 protected:
  void Layout() override {
    field = &Add<fw::TextField>("field");
    other = &Add<fw::TextField>("other");
  }
  void Bind() override {
    field->TextChange = [this] {
      g_log.push_back("edit " + field->Text());
      if (field->Text() != "9?") return;
      fw::MsgBox("no");
      other->SetFocus();
    };
    field->KeyUp = [](const std::string& key) { g_log.push_back("up " + key); };
    other->EntryFinished = [this] {
      if (other->Text() == "bad") fw::MsgBox("not that");
    };
  }
};

TEST(PersonTest, TypesCharactersNotBytesAndStopsWhereAPersonWould) {
  struct Row {
    const char* what;
    const char* before;      // the field's text, from code
    const char* other_edit;  // a person's entry in the other field first, if any
    bool keys;               // Keys where the cursor stands, else Type over all
    const char* text;
    const char* typed;
    std::vector<std::string> log;
  } rows[] = {
      // clang-format off
      {"several bytes a key", "1.00", nullptr, false, "5é🙂", "5é🙂",
       {"edit 5", "up 5", "edit 5é", "up é", "edit 5é🙂", "up 🙂"}},
      {"Backspace deletes a whole character", "5°", nullptr, true, "\b\b", "\b\b",
       {"edit 5", "up \b", "edit ", "up \b"}},
      {"Backspace on nothing edits nothing", "", nullptr, true, "\b", "\b", {"up \b"}},
      {"a box takes the release, and the focus went", "", nullptr, false, "9?1", "9?",
       {"edit 9", "up 9", "edit 9?"}},
      {"a box takes the click", "1", "bad", false, "2", "", {}},
      // clang-format on
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    fw::HeadlessBackend backend;
    fw::Windows::Register("KeyboardWindow", [] { return std::make_unique<KeyboardWindow>(); });
    auto& w = fw::Windows::Instance<KeyboardWindow>("KeyboardWindow");
    w.field->SetText(r.before);
    if (r.other_edit) w.other->UserEdit(r.other_edit);
    if (r.keys) w.UserClick(*w.field);
    g_log.clear();
    const std::string typed =
        r.keys ? person::Keys(*w.field, r.text) : person::Type(*w.field, r.text, person::SelectAll::ByMouse);
    EXPECT_EQ(typed, r.typed);
    EXPECT_EQ(g_log, r.log);
    fw::Windows::Reset();
  }
}

}  // namespace
