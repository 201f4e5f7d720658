// Controls raise their events synchronously and nested; windows have one
// implicit instance each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    Windows::Register("ProbeWindow", [] { return std::make_unique<ProbeWindow>(); });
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

TEST_F(EventsTest, UnknownClassIsANilObject) {
  EXPECT_THROW(Windows::Instance("NoSuchWindow"), NilObjectException);
}

TEST_F(EventsTest, HeadlessRecordsMessagesLaunchesAndQuit) {
  std::vector<std::string> seen;
  backend.on_event = [&](const std::string& kind, const std::string&) { seen.push_back(kind); };
  MsgBox("Distance\nMinimum allowed 0.25m");
  Quit(0);
  EXPECT_EQ(backend.MessageBoxes(), (std::vector<std::string>{"Distance\nMinimum allowed 0.25m"}));
  EXPECT_TRUE(backend.QuitCalled());
  EXPECT_EQ(seen, (std::vector<std::string>{"msgbox", "quit"}));
}

}  // namespace
}  // namespace fw
