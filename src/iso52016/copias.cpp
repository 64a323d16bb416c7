// The engine project's copies of a project's elements: what each copy takes from its source, as
// tables of (source member, conversion into the copy), and the links between copies.
#include "iso52016/copias.hpp"

#include <span>

#include "core/errors.hpp"
#include "model/envolvente/particiones.hpp"

namespace iso52016 {
namespace {

using model::Cerramiento;
using model::Hueco;
using model::PuenteTermico;

// The comparison in claseHueco is exact, so another spelling or letter case does not mark an
// opening as a roof light.
constexpr std::string_view kTecho = "Techo";

// One value a copy takes from its source: the member as the user knows it, and how it passes.
template <class Origen, class Copia>
struct ColumnaCopia {
  std::string_view miembro;
  // A plain function pointer is enough because the table lambdas capture nothing: a conversion
  // sees only the source and the copy as filled so far.
  void (*toma)(const Origen& origen, Copia& copia);
};

// Rows run in table order on one copy, so a row can use what earlier rows stored. That is why
// `nombre` comes first in each table: the later rows quote `c.nombre` in their errors. A row that
// throws ends the copying there.
template <class Origen, class Copia>
void copia(std::span<const ColumnaCopia<Origen, Copia>> columnas, const Origen& origen, Copia& destino) {
  for (const auto& c : columnas) c.toma(origen, destino);
}

// It never returns, so callers dereference their optional right after the check. The class must
// read well after "del": ("la longitud", "puente térmico", "P1") gives "Falta la longitud del
// puente térmico «P1»".
[[noreturn]] void falta(std::string_view que, std::string_view clase, const std::string& nombre) {
  throw core::UserDataError("Falta " + std::string(que) + " del " + std::string(clase) + " «" + nombre + "»");
}

std::string nombreHueco(const Hueco& h) { return h.get(Hueco::nombre).value_or(std::string()); }

const ColumnaCopia<Cerramiento, CerramientoISO52016> kCopiaCerramiento[] = {
    {"nombre", [](const Cerramiento& o, CerramientoISO52016& c) { c.nombre = o.nombreDe(); }},
    {"tipo", [](const Cerramiento& o, CerramientoISO52016& c) { c.tipo = o.tipoElemento(); }},
    {"enContactoCon", [](const Cerramiento& o, CerramientoISO52016& c) { c.enContactoCon = o.contacto(); }},
    // The transmittance and the mass are evaluated once here; the copy keeps the numbers.
    {"U",
     [](const Cerramiento& o, CerramientoISO52016& c) {
       // The copy's U starts at 0.0, a number the engines could not tell from a real one, so a
       // missing value stops the copy instead of being skipped.
       const std::optional<double> u = o.UWm2K();
       if (!u) falta("la transmitancia térmica (U)", "cerramiento", c.nombre);
       c.U = *u;
     }},
    {"masaM2",
     [](const Cerramiento& o, CerramientoISO52016& c) {
       const std::optional<double> m = o.masaKgM2();
       if (!m) falta("la masa por superficie", "cerramiento", c.nombre);
       c.masaM2 = *m;
     }},
    {"superficie",
     [](const Cerramiento& o, CerramientoISO52016& c) {
       const std::optional<double> s = o.get(Cerramiento::superficie);
       if (!s) falta("el dato «Superficie bruta [m²]»", "cerramiento", c.nombre);
       c.superficieBruta = *s;
     }},
    {"orientacion",
     [](const Cerramiento& o, CerramientoISO52016& c) {
       // A missing orientation is no error here: the copy keeps its default, "Norte". For an
       // opening the same lack throws.
       if (std::optional<std::string> t = o.orientacionTexto()) c.orientacion = std::move(*t);
     }},
};

const ColumnaCopia<Hueco, HuecoISO52016> kCopiaHueco[] = {
    {"nombre", [](const Hueco& o, HuecoISO52016& c) { c.nombre = nombreHueco(o); }},
    // The model's opening area already counts `multiplicador` (longitud × altura × multiplicador).
    {"superficie",
     [](const Hueco& o, HuecoISO52016& c) {
       // An opening of 1.2 m × 1.5 m with `multiplicador` 2 arrives as 3.6 m². Multiplying by the
       // copy's `multiplicador` again would count it twice.
       const std::optional<double> s = o.get(Hueco::superficie);
       if (!s) falta("el dato «Superficie»", "hueco", c.nombre);
       c.superficie = *s;
     }},
    {"multiplicador",
     [](const Hueco& o, HuecoISO52016& c) { c.multiplicador = o.get(Hueco::multiplicador).value_or(1.0); }},
    {"longitud", [](const Hueco& o, HuecoISO52016& c) { c.longitud = o.get(Hueco::longitud); }},
    {"altura", [](const Hueco& o, HuecoISO52016& c) { c.altura = o.get(Hueco::altura); }},
    {"porcMarco", [](const Hueco& o, HuecoISO52016& c) { c.porcMarco = o.get(Hueco::porcMarco).value_or(0.0); }},
    {"umbralActivacionProteccionSolar",
     [](const Hueco& o, HuecoISO52016& c) {
       // The raw value is inspected because it may hold something other than a number; whatever is
       // not numeric becomes "no threshold".
       const core::Value& v = o.value(Hueco::umbralActivacionProteccionSolar);
       c.umbralActivacionProteccionSolar = v.isNumber() ? std::optional<double>(v.asReal()) : std::nullopt;
     }},
    {"colorPersiana",
     [](const Hueco& o, HuecoISO52016& c) {
       if (std::optional<std::string> t = o.get(Hueco::colorPersiana)) c.colorPersiana = std::move(*t);
     }},
    {"tipo",
     [](const Hueco& o, HuecoISO52016& c) {
       // The source's `tipo` goes to `modoDefinicion`; the copy's own `tipo` is a different thing,
       // derived in the orientation row below.
       if (std::optional<model::DefinicionHueco> d = o.get(Hueco::tipo)) c.modoDefinicion = orm::choiceText(*d);
     }},
    {"orientacion",
     [](const Hueco& o, HuecoISO52016& c) {
       // The wall is tested before the orientation is asked for, so an opening without a wall is
       // reported as that and not as one lacking an orientation.
       if (!o.parent(Hueco::cerramiento)) falta("el cerramiento", "hueco", c.nombre);
       std::optional<std::string> t = o.orientacion();
       if (!t) falta("la orientación", "hueco", c.nombre);
       c.orientacion = std::move(*t);
       // This reads the stored text, not `*t`, which has just been moved from. "Techo" gives
       // Lucernario, "Sur" gives Hueco.
       c.tipo = claseHueco(c.orientacion);
     }},
};

// Only the length is mandatory for a bridge. A missing `transmitanciaTermicaLineal` passes on as
// an empty `fi`, and a missing `tipo` leaves an empty text.
const ColumnaCopia<PuenteTermico, PuenteTermicoISO52016> kCopiaPuente[] = {
    {"nombre",
     [](const PuenteTermico& o, PuenteTermicoISO52016& c) {
       c.nombre = o.get(PuenteTermico::nombre).value_or(std::string());
     }},
    {"tipo",
     [](const PuenteTermico& o, PuenteTermicoISO52016& c) {
       if (std::optional<model::TipoPuenteTermico> t = o.get(PuenteTermico::tipo))
         c.tipo = std::string(orm::choiceText(*t));
     }},
    {"transmitanciaTermicaLineal",
     [](const PuenteTermico& o, PuenteTermicoISO52016& c) { c.fi = o.get(PuenteTermico::transmitanciaTermicaLineal); }},
    {"longitud",
     [](const PuenteTermico& o, PuenteTermicoISO52016& c) {
       const std::optional<double> l = o.get(PuenteTermico::longitud);
       if (!l) falta("la longitud", "puente térmico", c.nombre);
       c.longitud = *l;
     }},
};

}  // namespace

std::string_view texto(ClaseHueco c) { return c == ClaseHueco::Lucernario ? "Lucernario" : "Hueco"; }

ClaseHueco claseHueco(std::string_view orientacion, bool esLucernario) {
  return esLucernario || orientacion == kTecho ? ClaseHueco::Lucernario : ClaseHueco::Hueco;
}

ProyectoISO52016::ProyectoISO52016(DatosProyectoISO52016 datos) : datos_(std::move(datos)) {}

// Elements go first because openings and bridges find their wall through `copias_`, which
// creaCerramientoIso fills. In another order they would stay unlinked and the walls' net areas
// would leave no opening out. Nothing is cleared beforehand: the copies are added to those already
// held.
void ProyectoISO52016::creaCopias(const model::Proyecto& proyecto) {
  for (const Cerramiento* e : proyecto.related(model::Proyecto::cerramientos))
    if (!e->isA(orm::info<model::Medianera>())) creaCerramientoIso(*e);
  for (const Hueco* h : proyecto.related(model::Proyecto::huecos)) creaHuecoIso(*h);
  for (const PuenteTermico* pt : proyecto.related(model::Proyecto::puentesTermicos)) creaPuenteTermicoIso(*pt);
}

CerramientoISO52016& ProyectoISO52016::creaCerramientoIso(const Cerramiento& elemento) {
  auto c = std::make_unique<CerramientoISO52016>();
  c->instancia = &elemento;
  copia<Cerramiento, CerramientoISO52016>(kCopiaCerramiento, elemento, *c);
  // Each copy lives in its own heap allocation, so growth of the vector does not move it, and the
  // pointers in `copias_` and in linked copies, like the reference returned, stay valid.
  CerramientoISO52016& hecho = *cerramientos_.emplace_back(std::move(c));
  copias_[&elemento] = &hecho;
  return hecho;
}

HuecoISO52016& ProyectoISO52016::creaHuecoIso(const Hueco& hueco) {
  auto c = std::make_unique<HuecoISO52016>();
  // A borrowed pointer: U() and Gvidrio() call the source opening later, so the model must outlive
  // the copy.
  c->instancia = &hueco;
  c->proyecto = this;
  copia<Hueco, HuecoISO52016>(kCopiaHueco, hueco, *c);
  // Shutters lowered in summer (June to September) in homes; set once, with the copy.
  c->sombreamientoPorPesianasTarvo.fill(1.0);
  // Indices count from 0, so 5 to 8 are June to September: a home gets 0.7 there and 1.0 in the
  // other eight months. The building type must be set in `datos_` before this runs, as a later
  // change does not reach copies already made.
  if (esResidencial())
    for (std::size_t mes = 5; mes <= 8; ++mes) c->sombreamientoPorPesianasTarvo[mes] = 0.7;
  CerramientoISO52016* muro = nullptr;
  // `muro` stays null when the wall has no copy, as with a party wall in creaCopias. The opening
  // still joins the project, linked to no wall.
  if (const Cerramiento* original = hueco.parent(Hueco::cerramiento)) muro = copiaDe(*original);
  HuecoISO52016& hecho = *huecos_.emplace_back(std::move(c));
  // Linking waits until the project owns the copy; if the insertion threw, the wall would
  // otherwise keep a pointer to a destroyed opening.
  if (muro) enlaza(hecho, *muro);
  return hecho;
}

PuenteTermicoISO52016& ProyectoISO52016::creaPuenteTermicoIso(const PuenteTermico& puente) {
  auto c = std::make_unique<PuenteTermicoISO52016>();
  c->instancia = &puente;
  copia<PuenteTermico, PuenteTermicoISO52016>(kCopiaPuente, puente, *c);
  if (const Cerramiento* original = puente.parent(PuenteTermico::cerramiento)) c->cerramiento = copiaDe(*original);
  PuenteTermicoISO52016& hecho = *puentes_.emplace_back(std::move(c));
  // The wall's list is updated only after the bridge has joined, for the same reason as with
  // openings.
  if (hecho.cerramiento) hecho.cerramiento->puentesTermicosIso.push_back(&hecho);
  return hecho;
}

// Both ends are set together, since areas are summed from the wall's list while the opening looks
// up its wall by pointer. No earlier link is checked or removed: linking the same opening twice
// would subtract its area twice.
void ProyectoISO52016::enlaza(HuecoISO52016& hueco, CerramientoISO52016& cerramiento) {
  hueco.cerramiento = &cerramiento;
  cerramiento.huecosIso.push_back(&hueco);
}

// The copy gets no entry in `copias_`, so copiaDe cannot find it. Links must use the returned
// reference, because the argument is moved to a new address.
CerramientoISO52016& ProyectoISO52016::agregaCerramiento(CerramientoISO52016 copia) {
  return *cerramientos_.emplace_back(std::make_unique<CerramientoISO52016>(std::move(copia)));
}

// Only `proyecto` is set here. The wall link needs a call to enlaza, and what creaHuecoIso would
// work out comes from the caller: the monthly shutter array, for one, starts at 0.0.
HuecoISO52016& ProyectoISO52016::agregaHueco(HuecoISO52016 copia) {
  copia.proyecto = this;
  return *huecos_.emplace_back(std::make_unique<HuecoISO52016>(std::move(copia)));
}

CerramientoISO52016* ProyectoISO52016::copiaDe(const Cerramiento& original) const {
  const auto it = copias_.find(&original);
  return it == copias_.end() ? nullptr : it->second;
}

// Summed anew at each call, so an opening linked or resized later counts at once; with no openings
// the sum is 0.0.
double CerramientoISO52016::superficieHuecos() const {
  double suma = 0.0;
  for (const HuecoISO52016* h : huecosIso) suma += h->superficie;
  return suma;
}

double CerramientoISO52016::superficie() const { return superficieBruta - superficieHuecos(); }

std::string_view CerramientoISO52016::getTipoCerramiento() const {
  return tipo ? orm::choiceText(*tipo) : std::string_view();
}

// The kind is tested before the contact, so an interior partition is "OP" whatever it touches. An
// empty optional equals none of the values, so an unknown contact reaches the throw unless the
// element is a partition.
std::string_view CerramientoISO52016::subTipo() const {
  using model::ContactoCerramiento;
  if (tipo == model::TipoCerramiento::ParticionInterior) return "OP";
  if (enContactoCon == ContactoCerramiento::Aire) return "OP";
  if (enContactoCon == ContactoCerramiento::Terreno) return "GR";
  if (enContactoCon == ContactoCerramiento::Edificio) return "AD";
  throw core::UserDataError("No ha sido posible clasificar el tipo de elemento: " + nombre);
}

// `porcMarco` is a percentage from 0 to 100 that weights frame against glass: Uvidrio 2.0, Umarco
// 5.7 and 20 % give 2.0 × 0.8 + 5.7 × 0.2 = 2.74. The copy's own glazing wins even when there is a
// source opening.
double HuecoISO52016::U() const {
  if (Uvidrio) return *Uvidrio * (100.0 - porcMarco) / 100.0 + Umarco * porcMarco / 100.0;
  if (!instancia) throw core::UserDataError("Falta la transmitancia térmica (U) del hueco «" + nombre + "»");
  return instancia->Uhueco();
}

// The precedence is the reverse of U(): a source opening always wins, and `gVidrioHost` counts
// only without one.
double HuecoISO52016::Gvidrio() const {
  if (!instancia && gVidrioHost) return *gVidrioHost;
  if (!instancia) throw core::UserDataError("Falta el factor solar del vidrio del hueco «" + nombre + "»");
  return instancia->Gvidrio();
}

}  // namespace iso52016
