// The add-on's project: its class, start-up import, set folder and the elements a measure may act on.
#include "addon/proyecto_complemento.hpp"

#include <array>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "core/winpath.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/models.hpp"

namespace addon {
namespace {

using core::Value;

// Builds the add-on's project, fills it from the host and derives from it the set folder and the
// elements a measure may act on. nuevoProyecto declares the record class before making a project;
// importarDeInterfazDeTarvo then fills that project and sets the shared estado().filename. The
// folder functions start from rutaArchivo, which throws when the project has no path, and
// crearCarpetaConjuntos turns the resulting host path into one of this system. Element queries, by
// enum or by word, end in elementos, which filters enclosures through seOfrece and takes openings
// whole.
inline constexpr std::string_view kModuloProyecto = "Norvane.addonproject";

// The host project's path; a project the host never gave a path is no project of a saved file.
std::string rutaArchivo(const model::Proyecto& proyecto) {
  // Null alone is refused here. A relative path passes, and crearCarpetaConjuntos is what stops it
  // before a folder is made.
  const Value ruta = proyecto.rutaArchivo();
  if (ruta.isNull())
    throw core::UserDataError("El proyecto de Tarvo no tiene archivo: guarde el proyecto en Tarvo antes de abrir el complemento");
  return core::hostText(ruta);
}

bool esSeparador(char c) { return c == '\\' || c == '/'; }

// The host's join: one backslash between folder and name, none after an empty folder, a folder
// ending in a separator or a bare drive ("D:").
std::string unir(const std::string& carpeta, const std::string& nombre) {
  if (carpeta.empty()) return nombre;
  // A bare drive gets no backslash because "D:" plus "casa" must stay "D:casa", relative to the
  // drive's current folder; "D:\casa" would be another place.
  const bool soloUnidad = carpeta.size() == 2 && carpeta[1] == ':';
  if (esSeparador(carpeta.back()) || soloUnidad) return carpeta + nombre;
  return carpeta + '\\' + nombre;
}

struct PalabraTipo {
  std::string_view palabra;
  TipoElemento tipo;
};
// The array size must equal the number of rows: a spare row would hold the empty word, and
// tipoElementoDe("") would then answer Muro instead of none.
constexpr std::array<PalabraTipo, 4> kPalabrasTipo = {{{"muro", TipoElemento::Muro},
                                                       {"cubierta", TipoElemento::Cubierta},
                                                       {"suelo", TipoElemento::Suelo},
                                                       {"hueco", TipoElemento::Hueco}}};
struct PalabraAlcance {
  std::string_view palabra;
  AlcanceAislamiento alcance;
};
constexpr std::array<PalabraAlcance, 6> kPalabrasAlcance = {
    {{"aislaTodo", AlcanceAislamiento::AislaTodo},
     {"aislaCubierta", AlcanceAislamiento::AislaCubierta},
     {"aislaHorizontalSuperior", AlcanceAislamiento::AislaHorizontalSuperior},
     {"aislaHorizontalInferior", AlcanceAislamiento::AislaHorizontalInferior},
     {"aislaSuelo", AlcanceAislamiento::AislaSuelo},
     {"porExterior", AlcanceAislamiento::PorExterior}}};

bool es(const orm::Model& e, const orm::Of<model::Cerramiento>::TextChoice& h, std::string_view texto) {
  // The isText test comes first, so a null or non-text value is simply unequal and text() is not
  // asked of it.
  const Value& v = e.value(h);
  return v.isText() && v.text() == texto;
}

// Whether the element is offered; `alcance` none is a scope word that names no scope, which admits
// only what every scope admits.
bool seOfrece(const model::Cerramiento& e, TipoElemento tipo, std::optional<AlcanceAislamiento> alcance) {
  using A = AlcanceAislamiento;
  using C = model::Cerramiento;
  // An absent scope equals neither argument, so it fails each test made through this lambda, and
  // roofs and floors are then refused.
  const auto alcanceEs = [&](A a, A b) { return alcance == a || alcance == b; };
  const bool particion = es(e, C::tipo, "Partición Interior");
  switch (tipo) {
    case TipoElemento::Muro:
      // Facades are taken without looking at the scope. Partitions need vertical contact, and
      // PorExterior shuts them out.
      return es(e, C::tipo, "Fachada") ||
             (particion && alcance != A::PorExterior && es(e, C::enContactoCon, "vertical"));
    case TipoElemento::Cubierta:
      // Each kind of enclosure has its own scope besides AislaTodo. With AislaCubierta a
      // "Cubierta" passes and both sorts of partition fail; with PorExterior nothing passes.
      return (es(e, C::tipo, "Cubierta") && alcanceEs(A::AislaTodo, A::AislaCubierta)) ||
             (particion && es(e, C::enContactoCon, "horizontal superior") &&
              alcanceEs(A::AislaTodo, A::AislaHorizontalSuperior)) ||
             (particion && es(e, C::enContactoCon, "horizontal inferior") &&
              alcanceEs(A::AislaTodo, A::AislaHorizontalInferior));
    case TipoElemento::Suelo:
      // A partition with "horizontal inferior" contact also passes the roof case under the same
      // two scopes, so one element can be listed for both kinds.
      return (es(e, C::tipo, "Suelo") && alcanceEs(A::AislaTodo, A::AislaSuelo)) ||
             (particion && es(e, C::enContactoCon, "horizontal inferior") &&
              alcanceEs(A::AislaTodo, A::AislaHorizontalInferior));
    case TipoElemento::Hueco:
      // Openings are not enclosures; elementos returns them before reaching this function, and the
      // case only completes the switch.
      return false;
  }
  return false;
}

std::vector<orm::Model*> elementos(const model::Proyecto& proyecto, TipoElemento tipo,
                                   std::optional<AlcanceAislamiento> alcance) {
  // The pointers are borrowed: the vector owns no element.
  std::vector<orm::Model*> r;
  // Openings leave here before the scope is looked at, so any scope, even none, gives the full
  // list.
  if (tipo == TipoElemento::Hueco) {
    if (!proyecto.holds(model::Proyecto::huecos)) return r;
    for (model::Hueco* h : proyecto.related(model::Proyecto::huecos)) r.push_back(h);
    return r;
  }
  if (!proyecto.holds(model::Proyecto::cerramientos)) return r;
  for (model::Cerramiento* c : proyecto.related(model::Proyecto::cerramientos))
    if (seOfrece(*c, tipo, alcance)) r.push_back(c);
  return r;
}

}  // namespace

void Proyecto::schema(orm::ClassBuilder& b) { b.bases<model::Proyecto>().registry(); }

void declareProyectoComplemento() {
  // The static's initialiser runs once. If it throws, the static stays uninitialised and the next
  // call tries again. The building model is loaded first because the class declared here derives
  // from its project, and the check comes after the declaration so that it covers it.
  static const bool declared = [] {
    model::loadModels();
    orm::module(kModuloProyecto).declare<Proyecto>();
    orm::verifyDeclarations();
    return true;
  }();
  (void)declared;
}

model::Proyecto& nuevoProyecto() {
  declareProyectoComplemento();
  return *orm::make<Proyecto>();
}

void resetearTodasLasClases() {
  declareConjuntosComplemento();
  // All five are found before the first is emptied.
  const std::array<const orm::ClassInfo*, 5> clases = {
      &orm::info<ConjuntoMedidaMejora>(), &orm::info<MedidaMejoraAislamientoFabricante>(),
      &orm::info<MedidaMejoraHuecoFabricante>(), &orm::info<model::MedidaMejoraAislamiento>(),
      &orm::info<model::MedidaMejoraHueco>()};
  // Since the lookups are complete by now, one that throws leaves all five registries as they
  // were.
  for (const orm::ClassInfo* c : clases) c->reset();
}

void importarDeInterfazDeTarvo(model::Proyecto& proyecto) {
  // Emptying comes before the import, which would otherwise add to the objects of an earlier one.
  // A project from nuevoProyecto survives this, as its own registry is not among those emptied.
  model::Proyecto::resetTodosObjetos();
  proyecto.importarDeAplicacionTarvoCasoBase();
  const Value ruta = proyecto.rutaArchivo();
  // Assigned last, so an exception above leaves the former value. Unlike rutaArchivo, a null path
  // is accepted here and becomes the empty text.
  estado().filename = ruta.isNull() ? std::string() : core::hostText(ruta);
}

std::string nombreArchivo(const model::Proyecto& proyecto) {
  const auto [carpeta, nombre] = core::winpath::split(rutaArchivo(proyecto));
  return core::winpath::splitext(nombre).first;
}

std::string rutaArchivosConjuntos(const model::Proyecto& proyecto) {
  const auto [carpeta, nombre] = core::winpath::split(rutaArchivo(proyecto));
  // For "D:\obras\casa.tarvo" the split gives "D:\obras" and "casa.tarvo", the folder name is
  // "casa", and the join gives "D:\obras\casa". The text keeps the host's separators.
  return unir(carpeta, core::winpath::nombreCarpetaConjuntos(nombre));
}

std::filesystem::path crearCarpetaConjuntos(const model::Proyecto& proyecto) {
  const std::string ruta = rutaArchivosConjuntos(proyecto);
  // Absolute: from a root separator, or a drive followed by one.
  const bool absoluta = (!ruta.empty() && esSeparador(ruta.front())) ||
                        (ruta.size() > 2 && ruta[1] == ':' && esSeparador(ruta[2]));
  // "D:\casa" and "\casa" pass; "D:casa" fails because its third character is no separator, and so
  // does "casa".
  if (!absoluta)
    throw core::UserDataError(core::Mensaje(traducible("El proyecto de Tarvo no tiene una ruta completa de archivo "
                                                       "(«%s»): guarde el proyecto en Tarvo antes de abrir el "
                                                       "complemento"),
                                            {ruta}));
  // A copy, so that the error below still names the folder as the host writes it.
  std::string local = ruta;
#ifndef _WIN32
  // The host's separators as this system's.
  for (char& c : local)
    if (c == '\\') c = '/';
#endif
  const std::filesystem::path carpeta(local);
  std::error_code error;
  // symlink_status examines a link itself, so a link counts as existing whatever its target. A
  // status that cannot be read tests as not existing, and create_directories then puts its own
  // outcome in `error`.
  if (std::filesystem::exists(std::filesystem::symlink_status(carpeta, error))) return carpeta;
  std::filesystem::create_directories(carpeta, error);
  // The error code is tested and not the returned bool, which is also false when the folder was
  // already there, for instance made by another process in between.
  if (error)
    throw core::FileError(core::Mensaje(traducible("No se puede crear la carpeta de los conjuntos del proyecto: %s"),
                                        {core::mensajeMotivoSistema(error)}),
                          ruta);
  return carpeta;
}

std::optional<TipoElemento> tipoElementoDe(std::string_view palabra) noexcept {
  for (const PalabraTipo& p : kPalabrasTipo)
    if (p.palabra == palabra) return p.tipo;
  return std::nullopt;
}

std::optional<AlcanceAislamiento> alcanceAislamientoDe(std::string_view palabra) noexcept {
  for (const PalabraAlcance& p : kPalabrasAlcance)
    if (p.palabra == palabra) return p.alcance;
  return std::nullopt;
}

std::vector<orm::Model*> getListadoElementos(const model::Proyecto& proyecto, TipoElemento tipoAMostrar,
                                             AlcanceAislamiento tipo) {
  return elementos(proyecto, tipoAMostrar, tipo);
}

std::vector<orm::Model*> getListadoElementos(const model::Proyecto& proyecto, std::string_view tipoAMostrar,
                                             std::string_view tipo) {
  const auto t = tipoElementoDe(tipoAMostrar);
  if (!t) return {};
  // An unknown scope word is passed on as none instead of ending here as an unknown kind does,
  // because openings must still be listed.
  return elementos(proyecto, *t, alcanceAislamientoDe(tipo));
}

}  // namespace addon
