// The program's title, as the title bars of both windows and its message
// boxes show it.
#pragma once

inline constexpr char kProgramTitle[] = "Velmora Quendrix";
