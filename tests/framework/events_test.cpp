// Controls raise their events synchronously and nested; windows have one
// implicit instance each; a person's entry in a field ends before their next
// action, and the focus follows the tab order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/controls.h"
#include "framework/headless.h"
#include "framework/window.h"

namespace fw {
namespace {

std::vector<std::string> g_log;

class ProbeWindow : public Window {
 public:
  ProbeWindow() : Window("ProbeWindow") {}
  PopupMenu* first = nullptr;
  PopupMenu* second = nullptr;
  TextField* field = nullptr;
  PushButton* button = nullptr;

 protected:
  void Layout() override {
    MutableProperties().title = "Probe";
    first = &Add<PopupMenu>("first");
    first->SetInitialIndex(0);
    second = &Add<PopupMenu>("second");
    field = &Add<TextField>("field");
    field->SetText("laid out");
    button = &Add<PushButton>("button");
    g_log.push_back("layout");
  }
  void Bind() override {
    g_log.push_back("bind");
    first->Change = [this] {
      g_log.push_back("first.Change " + std::to_string(first->ListIndex()));
      if (first->ListIndex() == 1) {
        second->SetListIndex(0);  // nested: runs to its end before we go on
        g_log.push_back("first.after nested");
      }
    };
    second->Change = [this] {
      g_log.push_back("second.Change " + second->Text());
      if (second->Text() == "y") {
        second->SetListIndex(0);  // its own list: nested as well
        g_log.push_back("second.after nested");
      }
    };
    field->TextChange = [this] { g_log.push_back("field.TextChange " + field->Text()); };
    field->KeyUp = [](const std::string& key) { g_log.push_back("field.KeyUp " + key); };
    button->Action = [this] {
      g_log.push_back("button.Action");
      Close();
    };
  }
  void Event_Open() override {
    g_log.push_back("Open");
    first->AddRow("a");
    first->AddRow("b");
    second->AddRow("x");
    second->AddRow("y");
  }
};

// Two fields, a button and a list, in a tab order of their own; finishing
// the entry "bad" in the first field brings up a box and corrects it.
class EntryWindow : public Window {
 public:
  EntryWindow() : Window("EntryWindow") {}
  Label* caption = nullptr;
  TextField* first = nullptr;
  TextField* second = nullptr;
  PushButton* go = nullptr;
  PopupMenu* list = nullptr;

 protected:
  void Layout() override {
    caption = &Add<Label>("caption");
    caption->SetTabIndex(0);
    second = &Add<TextField>("second");
    second->SetTabIndex(3);
    first = &Add<TextField>("first");
    first->SetTabIndex(1);
    list = &Add<PopupMenu>("list");
    list->SetTabIndex(4);
    list->SetInitialIndex(0);
    go = &Add<PushButton>("go");
    go->SetTabIndex(2);
  }
  void Bind() override {
    first->EntryFinished = [this] {
      g_log.push_back("first.EntryFinished " + first->Text());
      if (first->Text() != "bad") return;
      MsgBox("not that");
      first->SetText("good");
      first->SetFocus();
    };
    second->EntryFinished = [this] { g_log.push_back("second.EntryFinished " + second->Text()); };
    go->Action = [] { g_log.push_back("go.Action"); };
    list->Change = [this] { g_log.push_back("list.Change " + list->Text()); };
  }
  void Event_Open() override {
    list->AddRow("a");
    list->AddRow("b");
  }
};

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    Windows::Register("ProbeWindow", [] { return std::make_unique<ProbeWindow>(); });
    Windows::Register("EntryWindow", [] { return std::make_unique<EntryWindow>(); });
  }
  void TearDown() override { Windows::Reset(); }
  HeadlessBackend backend;
};

TEST_F(EventsTest, BuildsOnceWithOpenAfterLayoutAndBindings) {
  auto& w = Windows::Instance<ProbeWindow>("ProbeWindow");
  EXPECT_EQ(&w, &Windows::Instance<ProbeWindow>("ProbeWindow"));
  EXPECT_EQ(g_log, (std::vector<std::string>{"layout", "bind", "Open"}));
  EXPECT_TRUE(w.IsShown());
  // The laid-out index 0 makes the first added row the selected one; filling
  // raised nothing.
  EXPECT_EQ(w.first->ListIndex(), 0);
  EXPECT_EQ(w.first->Text(), "a");
  ASSERT_EQ(w.Controls().size(), 4u);
  EXPECT_EQ(w.Controls()[2]->Name(), "field");
  EXPECT_EQ(w.Find("button"), w.button);
}

TEST_F(EventsTest, SelectionFromCodeRaisesChangeNestedAndOnReselect) {
  auto& w = Windows::Instance<ProbeWindow>("ProbeWindow");
  g_log.clear();
  w.first->SetListIndex(1);
  w.first->SetListIndex(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.Change 1", "second.Change x", "first.after nested",
                                             "first.Change 1", "second.Change x", "first.after nested"}));
}

// A list's handler that selects in its own list (a fallback or a walk back
// into the limits) gets a second, nested run of that handler.
TEST_F(EventsTest, SelectionFromCodeInsideTheListsOwnHandlerNestsToo) {
  auto& w = Windows::Instance<ProbeWindow>("ProbeWindow");
  g_log.clear();
  w.second->UserSelect(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"second.Change y", "second.Change x", "second.after nested"}));
  EXPECT_EQ(w.second->Text(), "x");
}

TEST_F(EventsTest, PersonPicksOnlyRaiseOnADifferentRow) {
  auto& w = Windows::Instance<ProbeWindow>("ProbeWindow");
  g_log.clear();
  w.first->UserSelect(0);  // already selected
  w.first->UserSelect(5);  // no such row
  EXPECT_TRUE(g_log.empty());
  w.first->UserSelect(1);
  EXPECT_EQ(g_log.front(), "first.Change 1");
}

TEST_F(EventsTest, RowsAndIndexRules) {
  auto& w = Windows::Instance<ProbeWindow>("ProbeWindow");
  g_log.clear();
  w.first->DeleteAllRows();
  EXPECT_EQ(w.first->ListIndex(), -1);
  EXPECT_EQ(w.first->Text(), "");
  w.first->AddRow("c");
  EXPECT_EQ(w.first->ListIndex(), -1);  // stays unselected after clearing
  EXPECT_TRUE(g_log.empty());
  w.first->SetListIndex(7);
  EXPECT_EQ(w.first->ListIndex(), -1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.Change -1"}));
  EXPECT_EQ(w.first->List(3), "");
}

TEST_F(EventsTest, TextFromCodeRaisesNothingButEditsDo) {
  auto& w = Windows::Instance<ProbeWindow>("ProbeWindow");
  g_log.clear();
  w.field->SetText("code");
  EXPECT_TRUE(g_log.empty());
  w.field->UserEdit("5");
  w.field->UserKeyUp("5");
  EXPECT_EQ(g_log, (std::vector<std::string>{"field.TextChange 5", "field.KeyUp 5"}));
}

TEST_F(EventsTest, AnEntryIsFinishedOnceByReturnOrByThePersonsNextActionElsewhere) {
  auto& w = Windows::Instance<EntryWindow>("EntryWindow");
  w.first->UserEdit("1");
  EXPECT_EQ(w.Focus(), w.first);
  w.first->UserEdit("12");
  w.first->UserReturnKey();
  w.first->UserReturnKey();
  // Text from code begins no entry.
  w.first->SetText("code");
  w.go->Press();
  EXPECT_EQ(w.Focus(), w.go);
  w.first->UserEdit("3");
  w.list->UserSelect(1);
  EXPECT_EQ(w.Focus(), w.list);
  w.second->UserEdit("4");
  w.go->Press();
  w.first->UserEdit("5");
  EXPECT_TRUE(w.UserTab());
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"first.EntryFinished 12", "go.Action", "first.EntryFinished 3", "list.Change b",
                                      "second.EntryFinished 4", "go.Action", "first.EntryFinished 5"}));
  // Tab goes on by tab index.
  EXPECT_EQ(w.Focus(), w.go);
}

TEST_F(EventsTest, AnActionWhoseFinishedEntryBringsUpABoxIsNotCarriedOut) {
  auto& w = Windows::Instance<EntryWindow>("EntryWindow");
  w.first->UserEdit("bad");
  w.list->UserSelect(1);
  EXPECT_EQ(w.list->ListIndex(), 0);
  EXPECT_EQ(w.Focus(), w.first);
  w.first->UserEdit("bad");
  EXPECT_FALSE(w.UserTab());
  EXPECT_EQ(w.Focus(), w.first);
  w.first->UserEdit("bad");
  w.go->Press();
  EXPECT_EQ(backend.MessageBoxes().size(), 3u);
  EXPECT_EQ(w.first->Text(), "good");
  // The entry is over: the next click goes through.
  w.go->Press();
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.EntryFinished bad", "first.EntryFinished bad",
                                             "first.EntryFinished bad", "go.Action"}));
}

TEST_F(EventsTest, FocusMovesOnInTabOrderFromAControlHiddenOrDisabled) {
  auto& w = Windows::Instance<EntryWindow>("EntryWindow");
  w.go->SetFocus();
  w.second->SetVisible(false);
  EXPECT_EQ(w.Focus(), w.go);
  w.go->SetVisible(false);
  EXPECT_EQ(w.Focus(), w.list);  // past the hidden second field
  w.list->SetEnabled(false);
  EXPECT_EQ(w.Focus(), w.first);  // round to the start, past the label
  // A hidden control takes no focus.
  w.second->SetFocus();
  EXPECT_EQ(w.Focus(), w.first);
  w.first->SetVisible(false);
  EXPECT_EQ(w.Focus(), nullptr);
  // From no focus, Tab starts at the first control in tab order.
  w.first->SetVisible(true);
  EXPECT_TRUE(w.UserTab());
  EXPECT_EQ(w.Focus(), w.first);
}

TEST_F(EventsTest, TheProgramsFocusSelectsTheWholeText) {
  auto& w = Windows::Instance<EntryWindow>("EntryWindow");
  EXPECT_FALSE(w.first->AllSelected());  // nothing is selected before
  w.first->SetText("1.00");
  w.first->SetFocus();
  EXPECT_TRUE(w.first->AllSelected());
  w.first->UserEdit("3");
  EXPECT_FALSE(w.first->AllSelected());
  // Also when the field has the focus already, as after a correction.
  w.first->SetText("100.00");
  w.first->SetFocus();
  EXPECT_TRUE(w.first->AllSelected());
  w.first->SetText("5");
  EXPECT_FALSE(w.first->AllSelected());
  w.UserTab();
  w.UserTab();
  EXPECT_EQ(w.Focus(), w.second);
  EXPECT_TRUE(w.second->AllSelected());
}

// A Tab in a window where nothing has the focus yet goes to the first
// control in tab order, and on round the chain from there.
TEST_F(EventsTest, TabWithNoFocusGoesToTheFirstInTabOrder) {
  auto& w = Windows::Instance<EntryWindow>("EntryWindow");
  ASSERT_EQ(w.Focus(), nullptr);
  EXPECT_TRUE(w.UserTab());
  EXPECT_EQ(w.Focus(), w.first);
  EXPECT_TRUE(w.first->AllSelected());
  // Nothing focused again, and one control in the chain able to take the
  // focus, the last or the first: Tab finds it.
  w.go->SetEnabled(false);
  w.second->SetEnabled(false);
  w.list->SetEnabled(false);
  w.first->SetVisible(false);
  ASSERT_EQ(w.Focus(), nullptr);
  w.list->SetEnabled(true);
  EXPECT_TRUE(w.UserTab());
  EXPECT_EQ(w.Focus(), w.list);
  w.list->SetEnabled(false);
  w.first->SetVisible(true);
  ASSERT_EQ(w.Focus(), nullptr);
  EXPECT_TRUE(w.UserTab());
  EXPECT_EQ(w.Focus(), w.first);
}

TEST_F(EventsTest, CloseInsideItsOwnHandlerThenRebuild) {
  auto* w = &Windows::Instance<ProbeWindow>("ProbeWindow");
  w->button->Press();  // closes itself while its handler runs
  EXPECT_TRUE(w->IsClosed());
  EXPECT_EQ(Windows::Existing("ProbeWindow"), nullptr);
  Windows::CollectClosed();
  g_log.clear();
  auto& again = Windows::Instance<ProbeWindow>("ProbeWindow");
  EXPECT_EQ(g_log, (std::vector<std::string>{"layout", "bind", "Open"}));
  EXPECT_EQ(again.field->Text(), "laid out");
}

TEST_F(EventsTest, UnknownClassIsANilObject) { EXPECT_THROW(Windows::Instance("NoSuchWindow"), NilObjectException); }

TEST_F(EventsTest, HeadlessRecordsMessagesLaunchesAndQuit) {
  std::vector<std::string> seen;
  backend.on_event = [&](const std::string& kind, const std::string&) { seen.push_back(kind); };
  MsgBox("Distance\nMinimum allowed 0.25m");
  Quit(0);
  EXPECT_EQ(backend.MessageBoxes(), (std::vector<std::string>{"Distance\nMinimum allowed 0.25m"}));
  EXPECT_TRUE(backend.QuitCalled());
  EXPECT_EQ(seen, (std::vector<std::string>{"msgbox", "quit"}));
}

// The headless backend takes a picture's size from its PNG header, all four
// bytes of each: a size past 255 needs more than the last.
TEST_F(EventsTest, HeadlessReadsThePictureSizeFromThePngHeader) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  png += std::string("\0\0\x01\x2c\0\x01\x11\x70", 8);  // 300 x 70000
  const auto picture = backend.DecodePicture(png);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 300);
  EXPECT_EQ(picture->height, 70000);
  EXPECT_EQ(backend.DecodePicture(png.substr(0, 23)), nullptr);
  EXPECT_EQ(backend.DecodePicture("GIF89a" + png.substr(6)), nullptr);
}

}  // namespace
}  // namespace fw
