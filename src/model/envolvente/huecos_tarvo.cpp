// Openings to and from the host's opening objects and their solar-protection lists (one table of
// positions per protection kind); copies of openings as known windows and the conversion of estimated ones.
#include "tarvo/huecos_tarvo.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <span>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/host.hpp"

namespace model {

namespace {

using P = Proteccion;

constexpr const char* kSinPatron = "Sin patrón";

// A text for the host: cp1252 bytes.
Value textoTarvo(std::string_view utf8) { return Value::bytes(core::encodeCp1252(utf8, core::OnError::Replace)); }
Value numeroTexto(double x) { return textoTarvo(core::num::pyStr(x)); }

std::string nombreHueco(const Hueco& hueco) { return hueco.getOr(Hueco::nombre, std::string()); }

// A host number: a number as it is, a text with a decimal point or comma; nullopt otherwise.
std::optional<double> numeroTarvo(const Value& v) {
  if (v.isBool()) return std::nullopt;
  if (v.isNumber()) return v.asReal();
  if (!v.isText() && !v.isBytes()) return std::nullopt;
  const auto d = core::num::parseDecimal(v.isText() ? v.text() : v.bytesData());
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return d;
}

bool esTextoVacio(const Value& v) { return (v.isText() && v.text().empty()) || (v.isBytes() && v.bytesData().empty()); }

// An attribute of the host opening object; a missing one is a damaged project.
const Value& dato(const core::HostObject& o, std::string_view nombre) {
  if (!o.has(nombre)) throw core::FileError("Al hueco de Tarvo le falta el dato «" + std::string(nombre) + "»");
  return o.get(nombre);
}

// An opening faces where its element faces (the add-on reads its orientation from it, and writes
// that back), and the host's record of the opening holds the same: the host's measures and rating
// read the record's own. One that holds another orientation would be one opening facing two ways,
// priced and listed by one and renovated by the other: a UserDataError naming it, both
// orientations and its element. A record without one, or an element whose own orientation is
// none of the host's names (a fault of its own, told with the element), is not held against it.
void exigeOrientacionDeSuCerramiento(const Hueco& hueco, const core::HostObject& o) {
  const Cerramiento* elemento = hueco.parent(Hueco::cerramiento);
  if (!elemento || !o.has(tarvo::atributosHueco::kOrientacion)) return;
  const Value& propia = o.get(tarvo::atributosHueco::kOrientacion);
  if (!(propia.isText() || propia.isBytes()) || core::hostText(propia).empty()) return;
  const std::optional<std::string> suya = hueco.orientacion();
  static constexpr std::string_view kNombres[] = {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Techo"};
  if (!suya || std::find(std::begin(kNombres), std::end(kNombres), *suya) == std::end(kNombres)) return;
  if (core::hostText(propia) == *suya) return;
  throw core::UserDataError("El hueco «" + nombreHueco(hueco) + "» tiene la orientación " + core::hostText(propia) +
                            " y su cerramiento «" + elemento->getOr(Cerramiento::nombre, std::string()) +
                            "» la orientación " + *suya +
                            ": un hueco mira hacia donde mira su cerramiento. Dé al hueco la orientación de su "
                            "cerramiento, o asócielo al cerramiento hacia el que mira");
}

// A number of the host object stored into a field; UserDataError naming the field and opening.
double numeroDe(const Hueco& hueco, const core::HostObject& o, std::string_view nombre, const orm::Handle& campo) {
  const Value& v = dato(o, nombre);
  if (auto d = numeroTarvo(v)) return *d;
  throw core::UserDataError("El dato «" + hueco.label(campo) + "» del hueco «" + nombreHueco(hueco) +
                            "» no es un número: '" + core::hostText(v) + "'");
}

// The opening's protection of a kind, made and hung from it when it has none.
Proteccion& proteccionOCrea(Hueco& hueco, const TipoProteccion& tipo) {
  if (Proteccion* p = hueco.proteccion(tipo)) return *p;
  auto* nueva = static_cast<Proteccion*>(tipo.clase().construct());
  nueva->set(P::hueco, &hueco);
  return *nueva;
}

// One guarded step of the protection-list import: a failure ends the step alone and is reported.
template <class F>
void paso(const Hueco& hueco, std::string_view que, std::vector<std::string>* problemas, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    if (problemas)
      problemas->push_back("No se ha podido leer " + std::string(que) + " del hueco «" + nombreHueco(hueco) +
                           "»: " + e.what());
  }
}

const Value& posicion(const core::List& lista, std::size_t i) {
  if (i >= lista.size())
    throw core::FileError("La lista de protecciones solares no tiene la posición " + std::to_string(i));
  return lista[i];
}

const core::List& sublista(const core::List& lista, std::size_t i) {
  const Value& v = posicion(lista, i);
  if (!v.isList() && !v.isTuple())
    throw core::FileError("La posición " + std::to_string(i) + " de la lista de protecciones solares no es una lista");
  return v.isList() ? v.list() : v.tuple();
}

// --- the host's list of an opening's solar protections ---

// The list's values are host numbers, read as such (a position that holds none is reported with
// its place); they are written as number texts, an unset length or angle as 0 and an unset slat
// fraction as its default, 0.5.
Value leeNumero(const Value& v) {
  if (auto d = numeroTarvo(v)) return Value(*d);
  throw core::ValueError("no es un número");
}
Value textoONada(const Value& v, double siNada) { return numeroTexto(v.isNull() ? siNada : v.asReal()); }
const filas::Conversion kNumeroTexto{leeNumero, [](const Value& v) { return textoONada(v, 0.0); }};
const filas::Conversion kFraccionTexto{leeNumero, [](const Value& v) { return textoONada(v, 0.5); }};

// A value of the list (or a sublist) through its conversion; one the conversion refuses is the
// user's data, reported with its place.
Value leeCelda(const core::List& lista, std::size_t i, const filas::Conversion& conversion) {
  const Value& v = posicion(lista, i);
  try {
    return conversion.leer(v);
  } catch (const core::ValueError&) {
    throw core::UserDataError("el valor '" + core::hostText(v) + "' de la posición " + std::to_string(i) +
                              " no es un número");
  }
}

// The list holds 25 positions: three values each for the overhang (0-2) and the reveal (3-5), a
// sublist of three for each kind of slats (6, 7), the awning's two cases (8-10 "A", 11-13 "B"), the
// light well's three values (14-16), one flag per kind (17-23) and a sublist of two for the other
// corrector (24).
struct ListaProtecciones {
  const TipoProteccion* tipo;
  // The flag that says the opening has one.
  std::size_t marca;
  // The position of the sublist its values are held in; none when they sit in the list itself.
  std::optional<std::size_t> sublista;
  // Position (in the list or its sublist), member and conversion of each value, in reading order.
  std::span<const filas::Columna> columnas;
  // The awning's own reading and writing of its two cases, in place of the columns.
  void (*lee)(Hueco& hueco, const core::List& lista, std::vector<std::string>* problemas) = nullptr;
  void (*escribe)(const Proteccion& p, core::List& lista) = nullptr;
};

const filas::Columna kColumnasVoladizo[] = {
    {0, &P::longitud, kNumeroTexto}, {1, &P::distancia, kNumeroTexto}, {2, &P::altura, kNumeroTexto}};
const filas::Columna kColumnasRetranqueo[] = {
    {3, &P::altura, kNumeroTexto}, {4, &P::anchura, kNumeroTexto}, {5, &P::profundidad, kNumeroTexto}};
const filas::Columna kColumnasLamas[] = {
    {0, &P::angulo, kNumeroTexto}, {1, &P::transmisividad, kFraccionTexto}, {2, &P::reflectividad, kFraccionTexto}};
// Position 14 holds the well's `altura` and 15 its `anchura`.
const filas::Columna kColumnasLucernario[] = {
    {14, &P::altura, kNumeroTexto}, {15, &P::anchura, kNumeroTexto}, {16, &P::profundidad, kNumeroTexto}};
const filas::Columna kColumnasOtro[] = {{0, &P::Dados::correctorFactorSolarInvierno, kNumeroTexto},
                                        {1, &P::Dados::correctorFactorSolarVerano, kNumeroTexto}};

// The awning's cases: the case's angle first, then whether the fabric is opaque, then translucent.
struct PosicionesToldo {
  CasoToldo caso;
  std::size_t inicio;
};
constexpr PosicionesToldo kCasosToldo[] = {{CasoToldo::A, 8}, {CasoToldo::B, 11}};

// The case left in its empty form is the usual one, so the awning is reported only when neither
// case gives one.
void leeToldo(Hueco& hueco, const core::List& l, std::vector<std::string>* problemas) {
  bool leido = false;
  std::string fallo;
  for (const PosicionesToldo& caso : kCasosToldo) {
    try {
      const Value angulo = leeCelda(l, caso.inicio, kNumeroTexto);
      const bool opaco = posicion(l, caso.inicio + 1).truthy();
      const bool translucido = posicion(l, caso.inicio + 2).truthy();
      if (!opaco && !translucido) continue;
      Proteccion& toldo = proteccionOCrea(hueco, kTipoToldo);
      toldo.set(P::angulo, angulo);
      toldo.set(P::tipo, caso.caso);
      toldo.set(P::tipoTejido, opaco ? TejidoToldo::Opaco : TejidoToldo::Translucido);
      leido = true;
    } catch (const std::exception& e) {
      if (fallo.empty()) fallo = e.what();
    }
  }
  if (!leido && problemas)
    problemas->push_back("No se ha podido leer " + std::string(kTipoToldo.nombre) + " del hueco «" +
                         nombreHueco(hueco) + "»" +
                         (fallo.empty() ? std::string(": no tiene tipo de tejido") : ": " + fallo));
}

// Written only once the awning's data are correct: its case and fabric are among the choices.
void escribeToldo(const Proteccion& p, core::List& l) {
  const CasoToldo caso = p.at(P::tipo);
  const TejidoToldo tejido = p.at(P::tipoTejido);
  std::size_t inicio = kCasosToldo[0].inicio;
  for (const PosicionesToldo& c : kCasosToldo)
    if (c.caso == caso) inicio = c.inicio;
  l[inicio] = kNumeroTexto.escribir(p.value(P::angulo));
  l[inicio + 1] = tejido == TejidoToldo::Opaco;
  l[inicio + 2] = tejido == TejidoToldo::Translucido;
}

// In the kinds' fixed order, which is the order they are read and written in.
const ListaProtecciones kListaProtecciones[] = {
    {&kTipoVoladizo, 17, std::nullopt, kColumnasVoladizo},
    {&kTipoRetranqueo, 18, std::nullopt, kColumnasRetranqueo},
    {&kTipoLamasHorizontales, 19, 6, kColumnasLamas},
    {&kTipoLamasVerticales, 20, 7, kColumnasLamas},
    {&kTipoToldo, 21, std::nullopt, {}, leeToldo, escribeToldo},
    {&kTipoLucernario, 22, std::nullopt, kColumnasLucernario},
    {&kTipoOtroElementoCorrectorSolar, 23, 24, kColumnasOtro},
};
// The flags end the positions every list must have.
constexpr std::size_t kPosicionesObligatorias = 24;

// Reads every value of the kind before its protection is made or touched.
void leeColumnas(Hueco& hueco, const ListaProtecciones& fila, const core::List& l) {
  const core::List& valores = fila.sublista ? sublista(l, *fila.sublista) : l;
  std::vector<Value> leidos;
  for (const filas::Columna& c : fila.columnas) leidos.push_back(leeCelda(valores, c.posicion, c.conversion));
  Proteccion& p = proteccionOCrea(hueco, *fila.tipo);
  for (std::size_t k = 0; k < leidos.size(); ++k) p.set(*fila.columnas[k].miembro, leidos[k]);
}

void escribeColumnas(const Proteccion& p, const ListaProtecciones& fila, core::List& l) {
  auto celda = [&](const filas::Columna& c) { return c.conversion.escribir(p.value(*c.miembro)); };
  if (!fila.sublista) {
    for (const filas::Columna& c : fila.columnas) l[c.posicion] = celda(c);
    return;
  }
  core::List valores(fila.columnas.size());
  for (const filas::Columna& c : fila.columnas) valores.at(c.posicion) = celda(c);
  l[*fila.sublista] = Value::makeList(std::move(valores));
}

// The name of an opening's zone, as the host's `subgrupo`.
Value subgrupo(const Cerramiento& cerramiento) {
  const Model& c = cerramiento;
  if (Zona* zona = c.parent(Cerramiento::zona)) return textoTarvo(zona->getOr(Zona::nombre, std::string()));
  return textoTarvo(tarvo::kEdificioObjeto);
}

// The one record of a registry matching the criteria, or null. Several of one name in a project
// is the user's data: the lookup's own message, as a user-data error.
template <class T>
Model* unico(const Kwargs& criterios) {
  try {
    return orm::objects<T>().get(criterios);
  } catch (const core::InternalError& e) {
    throw core::UserDataError(e.what());
  }
}

void leeProtecciones(Hueco& hueco, const Value& lista, std::vector<std::string>* problemas) {
  if (!lista.isList() && !lista.isTuple())
    throw core::FileError("La lista de protecciones solares del hueco «" + nombreHueco(hueco) + "» no es una lista");
  const core::List& l = lista.isList() ? lista.list() : lista.tuple();
  if (l.size() < kPosicionesObligatorias)
    throw core::FileError("La lista de protecciones solares del hueco «" + nombreHueco(hueco) + "» tiene " +
                          std::to_string(l.size()) + " posiciones y necesita " +
                          std::to_string(kPosicionesObligatorias));
  // Every flag is read before any protection is touched.
  std::array<bool, std::size(kListaProtecciones)> hay{};
  for (std::size_t k = 0; k < hay.size(); ++k) hay[k] = l[kListaProtecciones[k].marca].truthy();
  for (std::size_t k = 0; k < hay.size(); ++k) {
    if (!hay[k]) continue;
    const ListaProtecciones& fila = kListaProtecciones[k];
    if (fila.lee)
      fila.lee(hueco, l, problemas);
    else
      paso(hueco, fila.tipo->nombre, problemas, [&] { leeColumnas(hueco, fila, l); });
  }
}

// Runs `lectura` all-or-nothing on each of the records, nested.
void enCadena(std::span<Model* const> registros, const std::function<void()>& lectura) {
  if (registros.empty()) return lectura();
  filas::leerTodoONada(*registros.front(), [&] { enCadena(registros.subspan(1), lectura); });
}

// A reading of the opening, all or nothing: the protections it already holds too, which reading
// its list changes in place.
void todoONada(Hueco& hueco, const std::function<void()>& lectura) {
  std::vector<Model*> registros{&hueco};
  for (Proteccion* p : hueco.elementosProteccionSolar()) registros.push_back(p);
  enCadena(registros, lectura);
}

}  // namespace

// --- the modes' own values in the host object ---

namespace huecos {

void escribeTiposEstimados(const Hueco& hueco, core::HostObject& objeto, bool conVidrio) {
  // A door, and a window that is all frame, has no glass type for the host.
  const bool vidrio = conVidrio && hueco.at(Hueco::porcMarco) < 100.0;
  objeto.set(tarvo::atributosHueco::kTipoVidrio,
             textoTarvo(vidrio ? hueco.getOr(Hueco::tipoVidrio, std::string()) : std::string()));
  const Value marco = hueco.value(Hueco::tipoMarco);
  objeto.set(tarvo::atributosHueco::kTipoMarco, marco.isText() ? textoTarvo(marco.text()) : marco);
  // The host writes a door's frame share as "100": that text, not the number, reads the opening
  // back as a door.
  if (!conVidrio && hueco.at(Hueco::porcMarco) == 100.0) objeto.set(tarvo::atributosHueco::kPorcMarco, textoTarvo("100"));
}

void importaValoresConocidos(Hueco& hueco, const core::HostObject& objeto) {
  // The host leaves the glass texts empty for an opening that is all frame.
  const std::pair<std::string_view, const Hueco::H::Real*> vidrio[] = {
      {tarvo::atributosHueco::kUvidrioConocido, &Hueco::UvidrioConocido},
      {tarvo::atributosHueco::kGvidrioConocido, &Hueco::GvidrioConocido}};
  for (const auto& [atributo, h] : vidrio)
    hueco.set(*h, esTextoVacio(dato(objeto, atributo)) ? 0.0 : numeroDe(hueco, objeto, atributo, *h));
  hueco.set(Hueco::UmarcoConocido,
            numeroDe(hueco, objeto, tarvo::atributosHueco::kUmarcoConocido, Hueco::UmarcoConocido));
}

void escribeValoresConocidos(const Hueco& hueco, core::HostObject& objeto) {
  // The typed values, not the double-window ones: the host applies its own rules.
  const bool vidrio = hueco.at(Hueco::porcMarco) < 100.0;
  objeto.set(tarvo::atributosHueco::kUvidrioConocido,
             vidrio ? numeroTexto(hueco.at(Hueco::UvidrioConocido)) : textoTarvo(""));
  objeto.set(tarvo::atributosHueco::kGvidrioConocido,
             vidrio ? numeroTexto(hueco.at(Hueco::GvidrioConocido)) : textoTarvo(""));
  objeto.set(tarvo::atributosHueco::kUmarcoConocido, numeroTexto(hueco.at(Hueco::UmarcoConocido)));
  tarvo::host().calculoPropiedadesTermicas(objeto);
}

}  // namespace huecos

std::string_view Hueco::claseTarvo() const { return modoPara("claseTarvo").claseTarvo; }

void Hueco::importarDeTarvoDatosConcretos(const core::HostObject& objeto) {
  todoONada(*this, [&] { modoPara("importarDeTarvoDatosConcretos").importa(*this, objeto); });
}

void Hueco::exportarAAplicacionTarvoDatosConcretos(core::HostObject& objeto) const {
  modoPara("exportarAAplicacionTarvoDatosConcretos").exporta(*this, objeto);
}

// --- the opening ---

void Hueco::importarDeTarvo(const Value& datosOriginalTarvo, std::vector<std::string>* problemas,
                            const IndiceCerramientos* indice) {
  todoONada(*this, [&] {
    const bool vacio =
        datosOriginalTarvo.isNull() || (datosOriginalTarvo.isList() && datosOriginalTarvo.list().empty());
    if (!vacio) set(Hueco::datosOriginalTarvo, datosOriginalTarvo);
    const Value recordado = value(Hueco::datosOriginalTarvo);
    if (!recordado.isObject())
      throw core::FileError("El hueco «" + nombreHueco(*this) + "» no tiene un hueco de Tarvo del que leer");
    const core::HostObject& o = recordado.object();

    set(Hueco::nombre, dato(o, tarvo::atributosHueco::kDescripcion));
    const Value proyecto(parent(Hueco::proyecto));
    const Value& asociado = dato(o, tarvo::atributosHueco::kCerramientoAsociado);
    Model* elemento =
        indice
            ? indice->get(asociado)
            : unico<Cerramiento>({orm::arg(Cerramiento::proyecto, proyecto), orm::arg(Cerramiento::nombre, asociado)});
    set(Hueco::cerramiento, Value(elemento));
    exigeOrientacionDeSuCerramiento(*this, o);
    importarDimensiones(dato(o, tarvo::atributosHueco::kLongitud), dato(o, tarvo::atributosHueco::kAltura),
                        dato(o, tarvo::atributosHueco::kMultiplicador), dato(o, tarvo::atributosHueco::kSuperficie),
                        true);
    set(Hueco::porcMarco, numeroDe(*this, o, tarvo::atributosHueco::kPorcMarco, Hueco::porcMarco));
    if (dato(o, tarvo::atributosHueco::kTieneProteccionSolar).truthy())
      importarDeTarvoElementosProteccionSolar(dato(o, tarvo::atributosHueco::kElementosProteccionSolar), problemas);
    set(Hueco::permeabilidad, numeroDe(*this, o, tarvo::atributosHueco::kPermeabilidadValor, Hueco::permeabilidad));
    set(Hueco::absortividad, numeroDe(*this, o, tarvo::atributosHueco::kAbsortividadValor, Hueco::absortividad));
    const Value& patron = dato(o, tarvo::atributosHueco::kPatronSombras);
    if (!(patron == Value(kSinPatron)) && core::hostText(patron) != kSinPatron) {
      Model* p =
          unico<PatronSombra>({orm::arg(PatronSombra::nombre, patron), orm::arg(PatronSombra::proyecto, proyecto)});
      set(Hueco::patronSombra, Value(p));
    }
    set(Hueco::tieneDobleVentana, dato(o, tarvo::atributosHueco::kDobleVentana));
    importarDeTarvoDatosConcretos(o);
  });
}

core::ObjectPtr Hueco::exportarAAplicacionTarvo(ExportacionHuecos* exportacion) {
  const std::string_view clase = claseTarvo();
  // The recorded object is written in place only when it is of the opening's own mode, and only
  // once per export: a second opening holding it (a copy) writes into a copy of it.
  const Value recordado = value(Hueco::datosOriginalTarvo);
  core::ObjectPtr objeto;
  if (tarvo::host().esHuecoTarvo(recordado, clase)) {
    objeto = recordado.objectPtr();
    if (exportacion && exportacion->escritos.contains(objeto.get())) objeto = core::deepCopy(recordado).objectPtr();
  } else {
    objeto = clase == tarvo::kHuecoConocidas ? tarvo::host().huecoConocidas(tarvo::host().datosHuecoNuevo())
                                             : tarvo::host().huecoEstimadas(tarvo::host().datosHuecoNuevo());
  }
  if (exportacion) exportacion->escritos.insert(objeto.get());

  importarDimensiones(value(Hueco::longitud), value(Hueco::altura), value(Hueco::multiplicador),
                      value(Hueco::superficie));
  const Cerramiento& elemento = at(Hueco::cerramiento);
  const Model& c = elemento;
  core::HostObject& o = *objeto;
  o.set(tarvo::atributosHueco::kDescripcion, textoTarvo(nombreHueco(*this)));
  o.set(tarvo::atributosHueco::kTipo, textoTarvo(huecos::esCubierta(elemento) ? "Lucernario" : "Hueco"));
  o.set(tarvo::atributosHueco::kSuperficie, textoTarvo(core::num::fixed(at(Hueco::superficie), 2)));
  o.set(tarvo::atributosHueco::kUvidrio, Uvidrio());
  o.set(tarvo::atributosHueco::kGvidrio, Gvidrio());
  o.set(tarvo::atributosHueco::kUmarco, Umarco());
  o.set(tarvo::atributosHueco::kOrientacion, textoTarvo(orientacion().value_or("")));
  o.set(tarvo::atributosHueco::kPorcMarco, numeroTexto(at(Hueco::porcMarco)));
  o.set(tarvo::atributosHueco::kCorrectorFSCTE, correctorFactorSolar());
  o.set(tarvo::atributosHueco::kCorrectorFSInvierno, correctorFactorSolarInvierno());
  o.set(tarvo::atributosHueco::kCorrectorFSVerano, correctorFactorSolarVerano());
  o.set(tarvo::atributosHueco::kCerramientoAsociado, textoTarvo(c.getOr(Cerramiento::nombre, std::string())));
  o.set(tarvo::atributosHueco::kPermeabilidadChoice, textoTarvo("Valor conocido"));
  o.set(tarvo::atributosHueco::kPermeabilidadValor, numeroTexto(at(Hueco::permeabilidad)));
  o.set(tarvo::atributosHueco::kAbsortividadValor, numeroTexto(at(Hueco::absortividad)));
  o.set(tarvo::atributosHueco::kTieneProteccionSolar, tieneElementosProteccionSolarParaExportacionAAplicacionTarvo());
  o.set(tarvo::atributosHueco::kElementosProteccionSolar,
        exportarAAplicacionTarvoElementosProteccionSolar(exportacion ? &exportacion->problemas : nullptr));
  const PatronSombra* patron = parent(Hueco::patronSombra);
  o.set(tarvo::atributosHueco::kPatronSombras, textoTarvo(patron ? patron->getOr(PatronSombra::nombre, std::string()) : kSinPatron));
  o.set(tarvo::atributosHueco::kDobleVentana, getOr(Hueco::tieneDobleVentana, false));
  // A length or height that is unset or zero is left empty.
  for (const auto& [h, atributo] : {std::pair{&Hueco::longitud, tarvo::atributosHueco::kLongitud},
                                    std::pair{&Hueco::altura, tarvo::atributosHueco::kAltura}}) {
    const auto v = get(*h);
    o.set(atributo, v && *v != 0.0 ? numeroTexto(*v) : textoTarvo(""));
  }
  o.set(tarvo::atributosHueco::kMultiplicador, numeroTexto(at(Hueco::multiplicador)));
  o.set(tarvo::atributosHueco::kSubgrupo, subgrupo(elemento));
  exportarAAplicacionTarvoDatosConcretos(o);
  return objeto;
}

// --- the solar-protection list ---

void Hueco::importarDeTarvoElementosProteccionSolar(const Value& lista, std::vector<std::string>* problemas) {
  todoONada(*this, [&] { leeProtecciones(*this, lista, problemas); });
}

Value Hueco::exportarAAplicacionTarvoElementosProteccionSolar(std::vector<std::string>* problemas) const {
  Value lista = tarvo::host().proteccionesVaciasTarvo();
  core::List& l = lista.list();
  // A protection is written when the opening has it and it is complete; one left out for its
  // data is reported. Overhangs, reveals and slats do not count on a roof.
  const bool techo = enTecho();
  for (const ListaProtecciones& fila : kListaProtecciones) {
    if (techo && !fila.tipo->enTecho) continue;
    const Proteccion* p = proteccion(*fila.tipo);
    if (!p) continue;
    if (!p->esCorrecto()) {
      if (problemas)
        problemas->push_back("No se exporta " + std::string(fila.tipo->nombre) + " del hueco «" + nombreHueco(*this) +
                             "»: sus datos no son correctos");
      continue;
    }
    if (fila.escribe)
      fila.escribe(*p, l);
    else
      escribeColumnas(*p, fila, l);
    l[fila.marca] = true;
  }
  return lista;
}

// --- copies and conversion ---

Hueco& Hueco::duplicarComoHuecoConocido(Proyecto* proyecto, Cerramiento* cerramiento) const {
  const ModoHueco* m = modo();
  const bool conocido = m && m->conocido;
  if (!conocido && !(m && m->puerta))
    throw core::InternalError(std::string(className()) +
                              "::duplicar as a known window: only known windows and "
                              "estimated doors");
  Hueco& nuevo = *orm::make<HuecoConocido>();
  if (conocido) {
    for (const Hueco::H::Real* h : {&Hueco::UvidrioConocido, &Hueco::GvidrioConocido, &Hueco::UmarcoConocido})
      nuevo.set(*h, value(*h));
  } else {
    nuevo.set(Hueco::UvidrioConocido, Uvidrio());
    nuevo.set(Hueco::GvidrioConocido, Gvidrio());
    nuevo.set(Hueco::UmarcoConocido, Umarco());
  }
  nuevo.set(Hueco::proyecto, proyecto ? proyecto : parent(Hueco::proyecto));
  nuevo.set(Hueco::cerramiento, cerramiento ? cerramiento : parent(Hueco::cerramiento));
  duplicarHueco(nuevo);
  // The door's values already hold its double window.
  if (!conocido) nuevo.set(Hueco::tieneDobleVentana, false);
  return nuevo;
}

Hueco& Hueco::duplicarComoHuecoConocido(const Kwargs& kw) const {
  Proyecto* proyecto = nullptr;
  Cerramiento* elemento = nullptr;
  if (const Value* p = huecos::argumento(kw, Hueco::proyecto); p && p->isRecord()) proyecto = p->recordAs<Proyecto>();
  if (const Value* c = huecos::argumento(kw, Hueco::cerramiento); c && c->isRecord())
    elemento = c->recordAs<Cerramiento>();
  return duplicarComoHuecoConocido(proyecto, elemento);
}

Hueco& Hueco::convertirAHuecoConocido() {
  const ModoHueco* m = modo();
  if (!m || m->conocido)
    throw core::InternalError(std::string(className()) + "::convertirAHuecoConocido: not an estimated opening");
  // Read before anything is made, so that a failing table leaves no half-made window.
  const double vidrioU = core::num::pyRound(Uvidrio(), 5);
  const double vidrioG = core::num::pyRound(Gvidrio(), 5);
  const double marcoU = core::num::pyRound(Umarco(), 5);
  Hueco& nuevo = *orm::make<HuecoConocido>();
  nuevo.set(Hueco::nombre, value(Hueco::nombre));
  nuevo.set(Hueco::UvidrioConocido, vidrioU);
  nuevo.set(Hueco::GvidrioConocido, vidrioG);
  nuevo.set(Hueco::UmarcoConocido, marcoU);
  for (const orm::Handle* h :
       {static_cast<const orm::Handle*>(&Hueco::proyecto), static_cast<const orm::Handle*>(&Hueco::conjunto),
        static_cast<const orm::Handle*>(&Hueco::cerramiento), static_cast<const orm::Handle*>(&Hueco::superficie),
        static_cast<const orm::Handle*>(&Hueco::longitud), static_cast<const orm::Handle*>(&Hueco::altura),
        static_cast<const orm::Handle*>(&Hueco::multiplicador), static_cast<const orm::Handle*>(&Hueco::porcMarco),
        static_cast<const orm::Handle*>(&Hueco::permeabilidad), static_cast<const orm::Handle*>(&Hueco::absortividad),
        static_cast<const orm::Handle*>(&Hueco::patronSombra)})
    nuevo.set(*h, value(*h));
  // The double window is inside the stored values now.
  nuevo.set(Hueco::tieneDobleVentana, false);
  for (const orm::Handle* h : {static_cast<const orm::Handle*>(&Hueco::CTE2020_cumpleHE1_ULimite),
                               static_cast<const orm::Handle*>(&Hueco::CTE2020_HE1_ULimite),
                               static_cast<const orm::Handle*>(&Hueco::CTE2020_HE1_modificado),
                               static_cast<const orm::Handle*>(&Hueco::CTE2020_HE1_modificadoPermeabilidad),
                               static_cast<const orm::Handle*>(&Hueco::CTE2020_cumpleHE1_permeabilidadAire),
                               static_cast<const orm::Handle*>(&Hueco::CTE2020_HE1_permeabilidadAireLimite),
                               static_cast<const orm::Handle*>(&Hueco::CTE2020_cumpleHE1_relacionCambioAire),
                               static_cast<const orm::Handle*>(&Hueco::umbralActivacionProteccionSolar),
                               static_cast<const orm::Handle*>(&Hueco::colorPersiana)})
    nuevo.set(*h, value(*h));
  // The protections are handed over, the same records, each linked to the new window so that
  // none refers to the deleted opening.
  pasaProtecciones(nuevo);
  delete_();
  return nuevo;
}

void Hueco::pasaProtecciones(Hueco& nuevo) const {
  for (const TipoProteccion* t : tiposProteccion())
    if (Proteccion* p = proteccion(*t)) p->set(P::hueco, &nuevo);
}

void Hueco::borraProteccionesDelHueco() {
  for (const TipoProteccion* t : tiposProteccion()) {
    Proteccion* p = proteccion(*t);
    if (p && p->huecoProtegido() == this) p->delete_();
  }
}

Model* Hueco::duplicar(const Kwargs& kw) {
  const ModoHueco* m = modo();
  if (m && (m->conocido || m->puerta)) return &duplicarComoHuecoConocido(kw);
  return Record::duplicar(kw);
}

bool Hueco::delete_(const orm::ClassInfo* claseExclusionAscendente) {
  borraProteccionesDelHueco();
  return Record::delete_(claseExclusionAscendente);
}

core::ObjectPtr exportarAAplicacionTarvo(Hueco& hueco, ExportacionHuecos* exportacion) {
  return hueco.exportarAAplicacionTarvo(exportacion);
}

}  // namespace model
