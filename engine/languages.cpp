// The interface texts in five languages, by text number and language column
// (1 English, 2 French, 3 Italian, 4 German, 5 Spanish). Texts are UTF-8 with
// precomposed accents; numbers missing here stay empty for the whole run.
#include <array>
#include <string_view>

#include "engine/engine.h"

namespace engine {

namespace {

// One text number with its texts in the five languages; columns[0] is language 1 (English), so the
// module's column c receives columns[c - 1].
struct TextRow {
  // The row of Lang this entry fills; it must stay below ModCamera::kLangTexts, because
  // SetLanguages indexes Lang with it without a check.
  TextNo number;
  std::array<std::string_view, 5> columns;
};

// Only 22 of the 37 text numbers appear here; the others keep their empty strings, which Text
// returns. Each row writes its own slot, so row order does not matter, but a repeated number would
// let the later row replace the earlier one.
constexpr std::array<TextRow, 22> kTexts{{
    {kLanguage, {"Language", "Langue", "Lingua", "Sprache", "Lengua"}},
    {kSettingsFilmFormat, {"Film Format", "Format de film", "Formato pellicola", "Bildformat", "Formato película"}},
    {kUnits, {"Units", "Unités", "Unità", "Einheiten", "Unidades"}},
    {kOk, {"Ok", "Ok", "Approvazione", "Ok", "Autorización"}},
    {kQuit, {"Quit", "Quitter", "Esci", "Löschen", "Abandonar"}},
    {kMinimumAllowed,
     {"Minimum allowed", "Minimum permis", "Minimo consentito", "Zugelassenes Minimum", "Mínimo permitido"}},
    {kMaximumAllowed,
     {"Maximum Allowed", "Maximum permis", "Massimo consentito", "Zugelassenes Maximum", "Máximo permitido"}},
    {kResolution, {"Resolution", "Résolution", "Risoluzione", "Auflösung", "Resolución"}},
    {kFilmFormat, {"Film Format", "Format de film", "Formato pellicola", "Bildformat", "Formato película"}},
    {kCircleOfConfusion,
     {"Circle of confusion", "Cercle de confusion", "Circolo di confusione", "Unschärfenkreis",
      "Círculo de confusión"}},
    {kFocalLength, {"Focal length", "Distance focale", "Lunghezza focale", "Brennweite", "Longitud focal"}},
    // The German text keeps its trailing blank.
    {kAperture, {"Aperture", "Ouverture", "Apertura", "Blendendurchmesser ", "Apertura"}},
    {kDistance, {"Distance", "Distance", "Distanza", "Distanz", "Distancia"}},
    {kInfinity, {"Infinity", "Infinité", "Infinito", "Unendlich", "Infinito"}},
    {kHyperfocalDistance,
     {"Hyperfocal distance", "Distance hyperfocale", "Distanza iperfocale", "Hyperfokale Distanz",
      "Distancia hiperfocal"}},
    {kAngleOfView, {"Angle of view", "Angle de champ", "Angolo di campo", "Betrachtungswinkel", "Ángulo de visión"}},
    {kNearFocus, {"Near focus", "Foyer proche", "Fuoco vicino", "Nahe fokus", "Enfoque de cerca"}},
    {kFarFocus, {"Far focus", "Foyer éloigné", "Fuoco lontano", "Weiter fokus", "Enfoque de lejos"}},
    {kTotalDepth,
     {"Total depth", "Profondeur totale", "Profondità totale", "Totale Schärfentiefe", "Profundidad total"}},
    {kImageWidth, {"Image width", "Largeur d'image", "Larghezza immagine", "Bildbreite", "Anchura de imagen"}},
    {kImageHeight, {"Image height", "Hauteur d'image", "Altezza immagine", "Bildhöhe", "Altura de imagen"}},
    {kLines, {"lines", "lignes", "linee", "linien", "lineas"}},
}};

}  // namespace

// Copies every row into Lang[number][1] to Lang[number][5] and clears nothing, so texts already
// stored at unlisted numbers would stay; ResetModCamera gives an empty table to start from.
void SetLanguages(ModCamera& m) {
  for (const TextRow& row : kTexts) {
    // col runs from 1 to 5, so column 0 stays empty as ModCamera declares; col - 1 maps back into
    // the zero-based array.
    for (size_t col = 1; col <= row.columns.size(); ++col) {
      m.Lang[static_cast<size_t>(row.number)][col] = row.columns[col - 1];
    }
  }
}

}  // namespace engine
