// The main of a test program that runs under the locale its environment
// names (LC_ALL), put in force for C and C++ alike, as a program that
// honours the person's locale would. It makes sure that the locale really
// applies and writes numbers with a decimal comma; a locale that is not
// installed skips the run.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <stdexcept>

namespace {

// ctest's SKIP_RETURN_CODE for this program.
constexpr int kSkipped = 77;

}  // namespace

int main(int argc, char** argv) {
  const char* wanted = std::getenv("LC_ALL");
  if (!wanted || !*wanted) {
    std::fprintf(stderr, "LC_ALL names no locale: this run would test nothing\n");
    return 1;
  }
  try {
    std::locale::global(std::locale(""));
  } catch (const std::runtime_error&) {
    std::fprintf(stderr, "skipped: the locale %s is not installed (scripts/setup generates de_DE.UTF-8)\n", wanted);
    return kSkipped;
  }
  // Both libraries write 1.5 with the locale's decimal comma now.
  char c_text[16];
  std::snprintf(c_text, sizeof c_text, "%.1f", 1.5);
  const char cpp_point = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
  if (std::strcmp(c_text, "1,5") != 0 || cpp_point != ',') {
    std::fprintf(stderr, "the locale %s does not write a decimal comma (C: \"%s\", C++: '%c')\n", wanted, c_text,
                 cpp_point);
    return 1;
  }
  std::printf("running under %s\n", std::setlocale(LC_ALL, nullptr));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
