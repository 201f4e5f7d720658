/*
 * Types as a person would into headless text fields. Type first selects the whole text, by a click
 * or by Ctrl+A after a click when needed, then hands over to TypeKeys. Keys types where the cursor
 * stands. TypeKeys sends one key at a time through Key while the field takes keys. Key makes the
 * edit, then raises the release only if no message box came up. Every event goes through an
 * EventRunner, and without one RunAndGoOn runs the event and always goes on.
 */
#include "tests/support/person.h"

#include <cstdint>

#include "framework/app.h"
#include "framework/controls.h"
#include "framework/numtext.h"
#include "framework/window.h"

namespace person {

namespace {

bool RunAndGoOn(const std::function<void()>& event) {
  event();
  return true;
}

std::string TypeKeys(fw::TextField& field, std::string_view keys, bool first_over_all, const EventRunner& run) {
  std::string typed;
  // Len and Mid count characters from 1, so a character of several bytes is one key. TakesKeys is
  // checked before each key.
  for (int32_t i = 1, n = fw::Len(keys); i <= n && TakesKeys(field); ++i) {
    const std::string key = fw::Mid(keys, i, 1);
    // A key is added before it runs, so the key after which the runner stops is still reported.
    typed += key;
    if (!run([&] { Key(field, key, first_over_all && i == 1); })) break;
  }
  return typed;
}

}  // namespace

bool TakesKeys(const fw::TextField& field) { return field.Owner().IsShown() && field.HasFocus(); }

void Key(fw::TextField& field, std::string_view key, bool over_all) {
  // With the whole text selected, a key replaces it and Backspace empties it. Comparing the box
  // count before and after tells whether a box came up during the edit.
  const bool whole = over_all || field.AllSelected();
  const std::string& text = field.Text();
  const unsigned long boxes = fw::MessageBoxCount();
  if (key != kBackspace) {
    field.UserEdit(whole ? std::string(key) : text + std::string(key));
  } else if (!text.empty()) {
    field.UserEdit(whole ? std::string() : fw::Left(text, fw::Len(text) - 1));
  }
  if (fw::MessageBoxCount() == boxes) field.UserKeyUp(std::string(key));
}

std::string Type(fw::TextField& field, std::string_view text, SelectAll how, const EventRunner& run) {
  const EventRunner go = run ? run : EventRunner(RunAndGoOn);
  if (how == SelectAll::ByMouse || !field.HasFocus()) {
    bool clicked = false;
    // Returns "" when the runner says stop or the click did not land, as when a box takes it.
    if (!go([&] { clicked = field.Owner().UserClick(field); }) || !clicked) return "";
  }
  if (how == SelectAll::ByCtrlA && !go([&] { field.UserKeyUp("a"); })) return "";
  return TypeKeys(field, text, true, go);
}

std::string Keys(fw::TextField& field, std::string_view keys, const EventRunner& run) {
  return TypeKeys(field, keys, false, run ? run : EventRunner(RunAndGoOn));
}

void Return(fw::TextField& field) {
  const unsigned long boxes = fw::MessageBoxCount();
  field.UserReturnKey();
  if (fw::MessageBoxCount() == boxes) field.UserKeyUp("\r");
}

void Paste(fw::TextField& field, std::string_view text, bool over_all) {
  field.UserEdit(over_all || field.AllSelected() ? std::string(text) : field.Text() + std::string(text));
}

}  // namespace person
