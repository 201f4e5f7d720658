// A person's typing into a text field of the headless model, as a real
// window delivers it: each key is an edit where the field's cursor stands,
// then the key's release. A key is one UTF-8 character, never a byte of one.
// The scenario driver, the random-use test and the model side of the
// real-window comparison all type through here, so that they type alike.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fw {
class TextField;
}

namespace person {

// Backspace, in a text of keys and as its release reaches KeyUp.
inline constexpr std::string_view kBackspace = "\b";

// How a person selects a field's whole text before typing over it.
enum class SelectAll {
  // With the mouse: always a click into the field, and no key goes up.
  ByMouse,
  // Ctrl+A, after a click into the field only when it lacks the focus; the
  // release of its A reaches KeyUp as "a".
  ByCtrlA,
};

// Runs one event of a person (a click, one key) and says whether the person
// goes on afterwards. A test wraps each event in its own checks this way.
using EventRunner = std::function<bool(const std::function<void()>& event)>;

// Whether the field takes a person's keys: it has the focus of a shown window.
bool TakesKeys(const fw::TextField& field);

// One key typed where the field's cursor stands: over the whole text while
// it is all selected or `over_all`, else at the end (where the cursor stands
// also after the program has rewritten the text). The edit raises TextChange;
// then the release raises KeyUp, unless a message box came up during the
// edit: the box has the keyboard focus then and takes the release.
// Backspace deletes one character; with nothing to delete it edits nothing.
void Key(fw::TextField& field, std::string_view key, bool over_all = false);

// Selects the field's whole text (`how`) and types `text` over it, one
// character a key, while the field takes the keys. A message box that the
// click brings up takes the click, and nothing is typed. Returns the keys
// typed: all of `text`, or those up to where the field stopped taking them or
// `run` said stop.
std::string Type(fw::TextField& field, std::string_view text, SelectAll how, const EventRunner& run = {});

// Keys typed where the cursor stands, into the field that has the focus,
// while it takes them. Returns the keys typed.
std::string Keys(fw::TextField& field, std::string_view keys, const EventRunner& run = {});

// Return going down in the field finishes the entry in progress; its release
// (KeyUp "\r") follows, unless a message box that the press brought up took
// it. The text does not change.
void Return(fw::TextField& field);

// An edit with no key, as the field's context menu pastes or deletes: `text`
// goes over the selection, or where the cursor stands; `over_all`: over the
// whole text, which the person has selected with the mouse.
void Paste(fw::TextField& field, std::string_view text, bool over_all = false);

}  // namespace person
