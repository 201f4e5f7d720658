// The program's title, as the title bars of both windows show it.
#pragma once

inline constexpr char kProgramTitle[] = "Velmora Quendrix";
