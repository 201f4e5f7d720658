// The interface texts in five languages, by text number and language column
// (1 English, 2 French, 3 Italian, 4 German, 5 Spanish). Texts are UTF-8 with
// precomposed accents; numbers missing here stay empty for the whole run.
#include <array>
#include <string_view>

#include "engine/engine.h"

namespace engine {

namespace {

struct TextRow {
  int number;
  std::array<std::string_view, 5> columns;
};

constexpr std::array<TextRow, 22> kTexts{{
    {3, {"Language", "Langue", "Lingua", "Sprache", "Lengua"}},
    {4, {"Film Format", "Format de film", "Formato pellicola", "Bildformat", "Formato película"}},
    {5, {"Units", "Unités", "Unità", "Einheiten", "Unidades"}},
    {7, {"Ok", "Ok", "Approvazione", "Ok", "Autorización"}},
    {8, {"Quit", "Quitter", "Esci", "Löschen", "Abandonar"}},
    {15, {"Minimum allowed", "Minimum permis", "Minimo consentito", "Zugelassenes Minimum", "Mínimo permitido"}},
    {16, {"Maximum Allowed", "Maximum permis", "Massimo consentito", "Zugelassenes Maximum", "Máximo permitido"}},
    {19, {"Resolution", "Résolution", "Risoluzione", "Auflösung", "Resolución"}},
    {20, {"Film Format", "Format de film", "Formato pellicola", "Bildformat", "Formato película"}},
    {21,
     {"Circle of confusion", "Cercle de confusion", "Circolo di confusione", "Unschärfenkreis",
      "Círculo de confusión"}},
    {22, {"Focal length", "Distance focale", "Lunghezza focale", "Brennweite", "Longitud focal"}},
    // The German text keeps its trailing blank.
    {23, {"Aperture", "Ouverture", "Apertura", "Blendendurchmesser ", "Apertura"}},
    {24, {"Distance", "Distance", "Distanza", "Distanz", "Distancia"}},
    {25, {"Infinity", "Infinité", "Infinito", "Unendlich", "Infinito"}},
    {26,
     {"Hyperfocal distance", "Distance hyperfocale", "Distanza iperfocale", "Hyperfokale Distanz",
      "Distancia hiperfocal"}},
    {27, {"Angle of view", "Angle de champ", "Angolo di campo", "Betrachtungswinkel", "Ángulo de visión"}},
    {28, {"Near focus", "Foyer proche", "Fuoco vicino", "Nahe fokus", "Enfoque de cerca"}},
    {29, {"Far focus", "Foyer éloigné", "Fuoco lontano", "Weiter fokus", "Enfoque de lejos"}},
    {30, {"Total depth", "Profondeur totale", "Profondità totale", "Totale Schärfentiefe", "Profundidad total"}},
    {31, {"Image width", "Largeur d'image", "Larghezza immagine", "Bildbreite", "Anchura de imagen"}},
    {32, {"Image height", "Hauteur d'image", "Altezza immagine", "Bildhöhe", "Altura de imagen"}},
    {33, {"lines", "lignes", "linee", "linien", "lineas"}},
}};

}  // namespace

void SetLanguages(ModCamera& m) {
  for (const TextRow& row : kTexts) {
    for (size_t col = 1; col <= row.columns.size(); ++col) {
      m.Lang[static_cast<size_t>(row.number)][col] = row.columns[col - 1];
    }
  }
}

}  // namespace engine
