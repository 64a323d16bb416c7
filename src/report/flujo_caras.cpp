// The flow engine's faces: font files found and added, installed faces matched, and the one Pango
// context that measures and draws with them.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "addon/fuentes.hpp"
#include "report/flujo_interno.hpp"

namespace report {

using namespace detalle;

namespace {

namespace fs = std::filesystem;

// Counts the faces added to the font system: a font map made before the last one is made again.
int versionCaras = 0;

// Folds ASCII letters alone, so accented letters must match byte for byte.
bool igualSinCaso(std::string_view a, std::string_view b) {
  return minusculas(std::string(a)) == minusculas(std::string(b));
}

}  // namespace

namespace detalle {

// Changes bytes A to Z and leaves the rest, so UTF-8 sequences come through whole and the locale
// has no say.
std::string minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

DescripcionFuente descripcion(const Caras::Fuente& f, double tamano) {
  DescripcionFuente d(pango_font_description_new());
  pango_font_description_set_family(d.get(), f.familia.c_str());
  pango_font_description_set_weight(d.get(), f.negrita ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d.get(), f.cursiva ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // An absolute size is in device units, so Pango applies no font resolution to it: 12 becomes 12
  // × 1024 = 12288.
  pango_font_description_set_absolute_size(d.get(), tamano * PANGO_SCALE);
  return d;
}

// A rebuild destroys the earlier context, so a reference kept from one call dangles once a face
// has been added and this is called again. Ask for it anew at each use.
ContextoPango& contextoPango() {
  // Rebuilt when faces are added, so that the font map sees them.
  static std::unique_ptr<ContextoPango> c;
  static int version = -1;
  if (!c || version != versionCaras) {
    c = std::make_unique<ContextoPango>();
    version = versionCaras;
  }
  return *c;
}

}  // namespace detalle

// ------------------------------------------------------------------------------------------------
// Faces

namespace {

// The family, weight and slant of the font file `archivo`, once it is added to the font system.
std::optional<Caras::Fuente> fuenteDeArchivo(const fs::path& archivo) {
  int cuantas = 0;
  // Index 0 reads the first face of the file; in a collection the others do not affect the result.
  FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(archivo.c_str()), 0, nullptr, &cuantas);
  if (!p) return std::nullopt;
  FcChar8* familia = nullptr;
  int peso = FC_WEIGHT_REGULAR;
  int inclinacion = FC_SLANT_ROMAN;
  std::optional<Caras::Fuente> f;
  if (FcPatternGetString(p, FC_FAMILY, 0, &familia) == FcResultMatch) {
    // A pattern with no weight or slant leaves the regular and roman defaults in place.
    FcPatternGetInteger(p, FC_WEIGHT, 0, &peso);
    FcPatternGetInteger(p, FC_SLANT, 0, &inclinacion);
    // Semibold (180) falls below FC_WEIGHT_BOLD (200) and counts as not bold, while oblique counts
    // as italic. `familia` points into the pattern, so it is copied here, before the pattern is
    // destroyed.
    f = Caras::Fuente{reinterpret_cast<const char*>(familia), peso >= FC_WEIGHT_BOLD, inclinacion != FC_SLANT_ROMAN,
                      archivo.string()};
  }
  FcPatternDestroy(p);
  if (!f) return std::nullopt;
  if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(archivo.c_str())))
    return std::nullopt;
  // Reached once fontconfig has accepted the file; the next contextoPango() sees the new number
  // and builds its context again.
  ++versionCaras;
  return f;
}

// Finds a file by name whatever its ASCII case. A folder that cannot be opened sets `ec` and gives
// nothing; of two names differing just in case, the first the directory lists wins.
std::optional<fs::path> archivoEnCarpeta(const fs::path& carpeta, const std::string& nombre) {
  std::error_code ec;
  const std::string buscado = minusculas(nombre);
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (minusculas(it->path().filename().string()) == buscado && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

// The installed face of `familia` with that weight and slant, when the font system has it.
std::optional<Caras::Fuente> fuenteInstalada(const std::string& familia, bool negrita, bool cursiva) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(familia.c_str()));
  FcPatternAddInteger(p, FC_WEIGHT, negrita ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p, FC_SLANT, cursiva ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // FcFontMatch needs both substitutions made on the pattern first.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r = FcResultNoMatch;
  FcPattern* m = FcFontMatch(nullptr, p, &r);
  FcPatternDestroy(p);
  if (!m) return std::nullopt;
  std::optional<Caras::Fuente> f;
  FcChar8* hallada = nullptr;
  FcChar8* archivo = nullptr;
  int peso = FC_WEIGHT_REGULAR;
  int inclinacion = FC_SLANT_ROMAN;
  // The match is the nearest font, not necessarily the one asked for, so a substitute of another
  // family is refused here.
  if (FcPatternGetString(m, FC_FAMILY, 0, &hallada) == FcResultMatch &&
      igualSinCaso(reinterpret_cast<const char*>(hallada), familia)) {
    FcPatternGetInteger(m, FC_WEIGHT, 0, &peso);
    FcPatternGetInteger(m, FC_SLANT, 0, &inclinacion);
    FcPatternGetString(m, FC_FILE, 0, &archivo);
    // The nearest face may also have another weight or slant: a family installed in bold alone
    // gives nothing when its regular is asked for.
    if ((peso >= FC_WEIGHT_BOLD) == negrita && (inclinacion != FC_SLANT_ROMAN) == cursiva)
      f = Caras::Fuente{reinterpret_cast<const char*>(hallada), negrita, cursiva,
                        archivo ? reinterpret_cast<const char*>(archivo) : ""};
  }
  FcPatternDestroy(m);
  return f;
}

}  // namespace

Caras::Caras() : Caras(Origen{}) {}
Caras::Caras(Origen origen) : origen_(std::move(origen)) { FcInit(); }

// Candidates are tried in order, each in the folder and then in the system, so an installed first
// candidate beats a second one's file. When none is found, an earlier registration of `nombre`
// stays.
bool Caras::registra(const std::string& nombre, const std::vector<Candidato>& candidatos) {
  for (const Candidato& c : candidatos) {
    std::optional<Fuente> f;
    if (origen_.carpeta)
      if (const auto archivo = archivoEnCarpeta(*origen_.carpeta, c.archivo)) f = fuenteDeArchivo(*archivo);
    if (!f && origen_.sistema) f = fuenteInstalada(addon::caraInstalada(c.familia), c.negrita, c.cursiva);
    if (!f) continue;
    std::erase_if(caras_, [&](const auto& e) { return e.first == nombre; });
    caras_.emplace_back(nombre, *f);
    return true;
  }
  return false;
}

void Caras::familia(const std::string& nombre, const std::string& normal, const std::string& negrita,
                    const std::string& cursiva, const std::string& negritaCursiva) {
  std::erase_if(familias_, [&](const Familia& f) { return f.nombre == nombre; });
  familias_.push_back({nombre, normal, negrita, cursiva, negritaCursiva});
}

// Looks at registered faces, not at names declared through familia().
bool Caras::registrada(const std::string& cara) const {
  return std::any_of(caras_.begin(), caras_.end(), [&](const auto& e) { return e.first == cara; });
}

// Resolves a family or member name to one face, then looks it up among those registered. The first
// family declared that holds the name decides.
Caras::Fuente Caras::fuente(const std::string& cara, bool negrita, bool cursiva) const {
  std::string nombre = cara;
  for (const Familia& f : familias_) {
    // Style comes from the request or from the name itself: the family's bold face asked for with
    // `cursiva` gives n and k, hence its bold italic.
    const bool n = negrita || cara == f.negrita || cara == f.negritaCursiva;
    const bool k = cursiva || cara == f.cursiva || cara == f.negritaCursiva;
    if (cara == f.nombre || cara == f.normal || cara == f.negrita || cara == f.cursiva || cara == f.negritaCursiva) {
      nombre = n && k ? f.negritaCursiva : n ? f.negrita : k ? f.cursiva : f.normal;
      // The chosen member already carries the style, so it must not be added again below.
      negrita = cursiva = false;
      break;
    }
  }
  for (const auto& [n, f] : caras_)
    if (n == nombre) {
      Fuente r = f;
      // Outside a family the requested style is added to the face's own, so a regular face asked
      // for in bold is described to Pango as bold.
      r.negrita = r.negrita || negrita;
      r.cursiva = r.cursiva || cursiva;
      return r;
    }
  return Fuente{addon::caraInstalada(nombre), negrita, cursiva, ""};
}

}  // namespace report
