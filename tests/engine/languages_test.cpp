// The interface-text table: exact bytes in every column, and the elements that
// stay empty.
#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "framework/numtext.h"

namespace {

// Each test gets a fresh ModCamera that engine::SetLanguages fills before the test body runs.
class InterfaceTexts : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetLanguages(m_); }
  ModCamera m_;
};

TEST_F(InterfaceTexts, RowsInAllFiveLanguages) {
  struct Row {
    int number;
    // Columns 1 to 5 are stored at index col - 1, because column 0 never holds a text.
    const char* text[5];
  };
  // Accents written as their UTF-8 bytes so that a decomposed or mis-encoded
  // text cannot pass.
  const Row rows[] = {
      {3, {"Language", "Langue", "Lingua", "Sprache", "Lengua"}},
      {7, {"Ok", "Ok", "Approvazione", "Ok", "Autorizaci\xC3\xB3n"}},
      {8, {"Quit", "Quitter", "Esci", "L\xC3\xB6schen", "Abandonar"}},
      {15,
       {"Minimum allowed", "Minimum permis", "Minimo consentito", "Zugelassenes Minimum", "M\xC3\xADnimo permitido"}},
      {16,
       {"Maximum Allowed", "Maximum permis", "Massimo consentito", "Zugelassenes Maximum", "M\xC3\xA1ximo permitido"}},
      {21,
       {"Circle of confusion", "Cercle de confusion", "Circolo di confusione", "Unsch\xC3\xA4rfenkreis",
        "C\xC3\xADrculo de confusi\xC3\xB3n"}},
      {23, {"Aperture", "Ouverture", "Apertura", "Blendendurchmesser ", "Apertura"}},
      {25, {"Infinity", "Infinit\xC3\xA9", "Infinito", "Unendlich", "Infinito"}},
      {27,
       {"Angle of view", "Angle de champ", "Angolo di campo", "Betrachtungswinkel", "\xC3\x81ngulo de visi\xC3\xB3n"}},
      {30,
       {"Total depth", "Profondeur totale", "Profondit\xC3\xA0 totale", "Totale Sch\xC3\xA4rfentiefe",
        "Profundidad total"}},
      {31, {"Image width", "Largeur d'image", "Larghezza immagine", "Bildbreite", "Anchura de imagen"}},
      {33, {"lines", "lignes", "linee", "linien", "lineas"}},
  };
  for (const Row& r : rows) {
    for (int col = 1; col <= 5; ++col) {
      // The Text accessor and the raw Lang array must agree for every row and column.
      EXPECT_EQ(m_.Text(r.number, col), r.text[col - 1]) << "text " << r.number << ", column " << col;
      EXPECT_EQ(m_.Lang[r.number][col], r.text[col - 1]);
    }
  }
  // fw::Len counts characters: the trailing space in "Blendendurchmesser " makes 19, and the
  // two-byte é in "Infinité" counts once, giving 8 where the bytes number 9.
  EXPECT_EQ(fw::Len(m_.Text(23, 4)), 19);
  EXPECT_EQ(fw::Len(m_.Text(25, 2)), 8);
}

TEST_F(InterfaceTexts, FilledExactlyWhereTheTableHasTexts) {
  // Numbers 0 to 2, 6, 9 to 14, 17 and 18 stay empty, even though 17 and 18 lie among filled
  // numbers.
  const std::set<int> filled = {3, 4, 5, 7, 8, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
  for (int number = 0; number < ModCamera::kLangTexts; ++number) {
    // Column 0 is empty for every number, whether or not the number is filled.
    EXPECT_EQ(m_.Text(number, 0), "") << number;
    for (int col = 1; col <= 5; ++col) {
      EXPECT_EQ(m_.Text(number, col).empty(), !filled.contains(number)) << number << ", " << col;
    }
  }
  for (int col = 0; col <= 5; ++col) {
    EXPECT_EQ(m_.Text(17, col), "");
    EXPECT_EQ(m_.Text(18, col), "");
    // Text 4 and text 20 hold the same text in every column, column 0 included.
    EXPECT_EQ(m_.Text(4, col), m_.Text(20, col));
  }
}

TEST_F(InterfaceTexts, OutsideTheTableReadsEmpty) {
  // A number or column outside the table reads as an empty text instead of failing.
  EXPECT_EQ(m_.Text(-1, 1), "");
  EXPECT_EQ(m_.Text(37, 1), "");
  EXPECT_EQ(m_.Text(25, -1), "");
  EXPECT_EQ(m_.Text(25, 6), "");
}

// With no fixture, SetLanguages never runs, so even a number the table fills reads empty.
TEST(InterfaceTextsBeforeFilling, AllEmpty) {
  ModCamera m;
  EXPECT_EQ(m.Text(25, 1), "");
  EXPECT_EQ(m.Text(3, 5), "");
}

}  // namespace
