// The project's data records in and out of the host's rows: the general-data row, the client's and
// certifier's positions of the administrative row, the report configuration and the energy-price
// entry, each through its table of (position, member, conversion).
#include "model/proyecto/datos_tarvo.hpp"

#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/date.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/localizacion.hpp"

namespace model {

namespace {

using filas::Columna;
using G = DatosGenerales;
using C = DatosCliente;
using K = DatosCertificador;
using I = DatosInforme;
using P = Proyecto;

// What the messages call each host array read here.
constexpr std::string_view kFilaGenerales = "datos generales";
constexpr std::string_view kFilaAdministrativos = "datos administrativos";
constexpr std::string_view kFilaInforme = "configuración del informe";
constexpr std::string_view kFilaPrecios = "precios de la energía";

constexpr std::size_t kLongitudGenerales = 21;
constexpr std::size_t kLongitudAdministrativos = 26;
constexpr std::size_t kLongitudPrecios = 10;

bool esBlanco(const std::string& texto) { return texto.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

// What a cell says, for a message.
std::string textoDeCelda(const Value& celda) {
  return celda.isText() || celda.isBytes() ? core::hostText(celda) : core::toRepr(celda);
}

// A number as the user typed it into the host: a decimal point or a decimal comma; an empty text
// is a number not given yet.
Value numeroTecleado(const Value& celda) {
  if (celda.isNull()) return Value();
  if (celda.isInt() || celda.isReal()) return Value(celda.asReal());
  if (celda.isText() || celda.isBytes()) {
    const std::string texto = core::hostText(celda);
    if (esBlanco(texto)) return Value();
    if (auto d = core::num::parseDecimal(texto); d && std::isfinite(*d)) return Value(*d);
  }
  throw core::ValueError("no es un número: «" + textoDeCelda(celda) + "»");
}

// A number as the host writes one ("150.0", "0.63"); an unset one as the empty text.
Value numeroEscrito(const Value& valor) {
  if (valor.isInt() || valor.isReal()) return Value::bytes(core::num::pyStr(valor.asReal()));
  return filas::haciaTarvo(valor);
}

// A price the host holds: a number or its text; anything else leaves the price unset.
Value precioLeido(const Value& celda) {
  try {
    return numeroTecleado(celda);
  } catch (const core::ValueError&) {
    return Value();
  }
}

// A postcode as the host row writes it (see DatosAdministrativos::codigoPostalEscrito).
Value codigoPostalTarvo(const Value& valor) {
  return filas::haciaTarvo(DatosAdministrativos::codigoPostalEscrito(valor));
}

const filas::Conversion kNumeroTecleado{&numeroTecleado, &numeroEscrito};
// A quantity of the general-data row: "%.2f" ("85.00"); an unset one as the empty text, a text as
// it stands.
Value dosDecimales(const Value& valor) {
  if (valor.isInt() || valor.isReal()) return Value::bytes(core::num::fixed(valor.asReal(), 2));
  return filas::haciaTarvo(valor);
}
const filas::Conversion kDosDecimales{&numeroTecleado, &dosDecimales};
// A blower-door figure: "%.2f" when it is a real number, the empty text otherwise (an integer 0
// included, as the host's panel leaves such a figure blank).
Value cifraEnsayo(const Value& valor) {
  if (valor.isReal()) return Value::bytes(core::num::fixed(valor.asReal(), 2));
  return Value::bytes("");
}
const filas::Conversion kCifraEnsayo{&numeroTecleado, &cifraEnsayo};
const filas::Conversion kPrecio{&precioLeido, &numeroEscrito};
// A flag the host holds as a boolean; written as one.
Value comoBooleano(const Value& valor) { return Value(valor.truthy()); }
const filas::Conversion kBooleano{nullptr, &comoBooleano};

}  // namespace

namespace datosTarvo {

const filas::Conversion kCodigoPostal{&filas::desdeTarvo, &codigoPostalTarvo};

// One cell through its column's reading; a cell the reading refuses is the user's typing at
// fault.
Value convertida(const orm::Model& registro, const Columna& col, const Value& celda) {
  if (!col.conversion.leer) return celda;
  try {
    return col.conversion.leer(celda);
  } catch (const core::ValueError&) {
    throw core::UserDataError("El dato «" + registro.label(*col.miembro) + "» debe ser un número y es «" +
                              textoDeCelda(celda) + "»");
  }
}

void tomar(Leidos& leidos, const orm::Model& registro, const core::List& celdas, std::span<const Columna> tabla,
           std::string_view tipoFila) {
  for (const Columna& col : tabla)
    leidos.emplace_back(
        col.miembro,
        convertida(registro, col, filas::celda(celdas, col.posicion, tipoFila, registro.label(*col.miembro))));
}

void poner(orm::Model& registro, Leidos& leidos) {
  for (auto& [miembro, v] : leidos) registro.set(*miembro, std::move(v));
}

Value escrita(const orm::Model& registro, const Columna& col) {
  const Value v = registro.value(*col.miembro);
  try {
    return col.conversion.escribir ? col.conversion.escribir(v) : v;
  } catch (const core::ValueError&) {
    throw core::UserDataError("El dato «" + registro.label(*col.miembro) + "» tiene caracteres que Tarvo no admite: «" +
                              textoDeCelda(v) + "»");
  }
}

void escribirEn(core::List& fila, const orm::Model& registro, std::span<const Columna> tabla) {
  for (const Columna& col : tabla) {
    if (col.posicion >= fila.size())
      throw core::InternalError("a host row of " + std::to_string(fila.size()) + " cells has no position " +
                                std::to_string(col.posicion) + " for " + std::string(registro.className()) + "." +
                                std::string(col.miembro->name()));
    fila[col.posicion] = escrita(registro, col);
  }
}

}  // namespace datosTarvo

namespace {

using namespace datosTarvo;

// --- the tables ---

// The general-data row's positions the project's own fields take, in the order they are read.
// Positions 1, 3, 12 and 20 follow the program and the host's list of towns (see below). The
// quantities go out with two decimals, the storeys in their plain form.
const Columna kGeneralesNumeros[] = {
    {6, &P::superficie, kDosDecimales},         {16, &P::ventilacion, kDosDecimales},
    {7, &P::alturaMediaLibre, kDosDecimales},   {8, &P::numeroPlantas, kNumeroTecleado},
    {9, &P::consumoDiarioACS, kDosDecimales},
};
// Where the project is: written by the town rule (ubicacionGenerales), read as they stand.
const Columna kGeneralesUbicacion[] = {
    {2, &P::provincia, filas::kTexto},
    {4, &P::HE1, filas::kTexto},
    {5, &P::HE4, filas::kTexto},
    {15, &P::NBE, filas::kTexto},
};
constexpr std::size_t kPosicionUso = 1;
constexpr std::size_t kPosicionLocalidad = 3;
constexpr std::size_t kPosicionOtraLocalidad = 12;
constexpr std::size_t kPosicionTipoTerciario = 20;
// The host's word for a town its list does not hold; the town's name then goes to position 12.
constexpr std::string_view kOtro = "Otro";

// The general-data record's own positions. Position 13 holds the blower-door test as a list of
// three: whether it was made, then q50 and n.
const Columna kGenerales[] = {
    {0, &G::normativaVigente, filas::kTexto}, {10, &G::masaParticiones, filas::kTexto},
    {11, &G::extrapeninsular, kBooleano},     {17, &G::imagen, filas::kTexto},
    {18, &G::plano, filas::kTexto},           {19, &G::anyoConstruccion, filas::kTexto},
};
constexpr std::size_t kPosicionEnsayo = 13;
const Columna kEnsayo[] = {{1, &G::blowerDoorTestQ50, kCifraEnsayo}, {2, &G::blowerDoorTestN, kCifraEnsayo}};
// Position 14 is the host's own flag, which no record holds: a new row's value.
constexpr std::size_t kPosicionSinDueno = 14;

const Columna kCliente[] = {
    {5, &C::nombre, filas::kTexto},     {6, &C::contacto, filas::kTexto},      {7, &C::direccion, filas::kTexto},
    {8, &C::telefono, filas::kTexto},   {9, &C::email, filas::kTexto},         {16, &C::localidad, filas::kTexto},
    {17, &C::provincia, filas::kTexto}, {18, &C::codigoPostal, kCodigoPostal},
};
constexpr std::size_t kPosicionProvinciaCliente = 17;

const Columna kCertificador[] = {
    {10, &K::empresa, filas::kTexto},      {11, &K::nombre, filas::kTexto},     {12, &K::telefono, filas::kTexto},
    {13, &K::email, filas::kTexto},        {19, &K::nif, filas::kTexto},        {20, &K::cif, filas::kTexto},
    {21, &K::direccion, filas::kTexto},    {22, &K::provincia, filas::kTexto},  {23, &K::localidad, filas::kTexto},
    {24, &K::codigoPostal, kCodigoPostal}, {25, &K::titulacion, filas::kTexto},
};
constexpr std::size_t kPosicionProvinciaCertificador = 22;

const Columna kInforme[] = {
    {0, &I::conjunto1SeleccionadoNombre, filas::kTexto},
    {1, &I::conjunto2SeleccionadoNombre, filas::kTexto},
    {2, &I::conjunto3SeleccionadoNombre, filas::kTexto},
    {3, &I::comentarios, filas::kTexto},
    {4, &I::documentacion, filas::kTexto},
};
// The two dates, each a sequence of day, month and year; the visit's may be missing.
const Columna kFechasInforme[] = {{5, &I::fechaInforme}, {6, &I::fechaVisita}};

const Columna kPrecios[] = {
    {0, &PreciosEnergia::precioGasNatural, kPrecio},
    {1, &PreciosEnergia::precioGasoleo, kPrecio},
    {2, &PreciosEnergia::precioElectricidad, kPrecio},
    {3, &PreciosEnergia::precioGLP, kPrecio},
    {4, &PreciosEnergia::precioCarbon, kPrecio},
    {5, &PreciosEnergia::precioBiocarburante, kPrecio},
    {6, &PreciosEnergia::precioBiomasaNoDensificada, kPrecio},
    {7, &PreciosEnergia::precioBiomasaDensificada, kPrecio},
    {8, &PreciosEnergia::incrementoPrecioEnergia, kPrecio},
    {9, &PreciosEnergia::tipoInteres, kPrecio},
};

// The administrative row handed to a client or certifier export, as a list to write into.
core::List& filaAdministrativa(const orm::Model& registro, Value& datos) {
  if (!datos.isList() || datos.list().size() < kLongitudAdministrativos)
    throw core::InternalError("the administrative row handed to " + std::string(registro.className()) +
                              ".exportarAAplicacionTarvo is not a list of " +
                              std::to_string(kLongitudAdministrativos) + " positions");
  return datos.list();
}

// A date from the three parts the host keeps it in (day, month, year); none when they make none.
Value fechaDePartes(const Value& partes) {
  if (!partes.isList() && !partes.isTuple()) return Value();
  const core::List& p = partes.items();
  if (p.size() < 3) return Value();
  const std::string texto = textoDeCelda(p[0]) + "/" + textoDeCelda(p[1]) + "/" + textoDeCelda(p[2]);
  if (auto fecha = core::Date::parse(texto)) return Value(*fecha);
  return Value();
}

// A number with leading zeros to `cifras` digits.
std::string conCeros(int n, int cifras) {
  std::string t = std::to_string(n);
  return t.size() < static_cast<std::size_t>(cifras) ? std::string(cifras - t.size(), '0') + t : t;
}

// A date as the host keeps it: day and month of two digits, year of four ("05", "03", "2021");
// three empty texts when unset.
Value partesDeFecha(const Value& fecha) {
  if (!fecha.isDate()) return Value::makeList({Value::bytes(""), Value::bytes(""), Value::bytes("")});
  const core::Date& d = fecha.date();
  return Value::makeList(
      {Value::bytes(conCeros(d.day, 2)), Value::bytes(conCeros(d.month, 2)), Value::bytes(conCeros(d.year, 4))});
}

}  // namespace

const filas::Columna& datosTarvo::columnaGenerales(const orm::Handle& miembro) {
  for (const Columna& c : kGenerales)
    if (c.miembro == &miembro) return c;
  throw core::InternalError("DatosGenerales." + std::string(miembro.name()) +
                            ": no está en la fila de datos generales");
}

// --- the general-data row ---

namespace {

void leerDatosGenerales(Proyecto& proyecto, const Value& fila) {
  const core::List& c = filas::celdas(fila, kFilaGenerales);
  Leidos leidos;
  tomar(leidos, proyecto, c, kGeneralesNumeros, kFilaGenerales);
  tomar(leidos, proyecto, c, kGeneralesUbicacion, kFilaGenerales);
  const Value localidad =
      filas::desdeTarvo(filas::celda(c, kPosicionLocalidad, kFilaGenerales, proyecto.label(P::localidad)));
  leidos.emplace_back(&P::localidad, localidad == Value(kOtro)
                                         ? filas::desdeTarvo(filas::celda(c, kPosicionOtraLocalidad, kFilaGenerales,
                                                                          proyecto.label(P::localidad)))
                                         : localidad);
  const Value uso = filas::desdeTarvo(filas::celda(c, kPosicionUso, kFilaGenerales, proyecto.label(P::tipoEdificio)));
  // Position 20 is there whatever the program; only a tertiary building takes its type from it.
  const Value tipoTerciario =
      filas::desdeTarvo(filas::celda(c, kPosicionTipoTerciario, kFilaGenerales, proyecto.label(P::tipoEdificio)));
  if (proyecto.programaElegido() == Programa::Residencial) {
    leidos.emplace_back(&P::tipoEdificio, uso);
    leidos.emplace_back(&P::perfilDeUso, Value(""));
  } else {
    leidos.emplace_back(&P::tipoEdificio, tipoTerciario);
    leidos.emplace_back(&P::perfilDeUso, uso);
  }
  poner(proyecto, leidos);
}

}  // namespace

void Proyecto::importarDeTarvoDatosGenerales() {
  const Value fila = tarvo().miembro(Tarvo::datosGen);
  // An empty row holds no general data: nothing changes.
  if ((fila.isList() || fila.isTuple()) && fila.items().empty()) return;
  filas::leerTodoONada(*this, [&] {
    leerDatosGenerales(*this, fila);
    DatosGenerales& generales = satelite(Proyecto::datosGenerales);
    filas::leerTodoONada(generales, [&] {
      generales.set(DatosGenerales::datosOriginalTarvo, fila);
      generales.set(DatosGenerales::proyecto, this);
      generales.importarDeTarvo();
    });
  });
}

void DatosGenerales::importarDeTarvo() {
  filas::leerTodoONada(*this, [this] {
    const core::List& c = filas::celdas(value(datosOriginalTarvo), kFilaGenerales);
    Leidos leidos;
    tomar(leidos, *this, c, kGenerales, kFilaGenerales);
    const Value& ensayo = filas::celda(c, kPosicionEnsayo, kFilaGenerales, label(blowerDoorTestCheck));
    const std::string dondeEnsayo = std::string(kFilaGenerales) + ", posición " + std::to_string(kPosicionEnsayo);
    const core::List& e = filas::celdas(ensayo, dondeEnsayo);
    const Value hecho = filas::celda(e, 0, dondeEnsayo, label(blowerDoorTestCheck));
    leidos.emplace_back(&blowerDoorTestCheck, hecho);
    // The test's figures count only once the test is ticked.
    if (hecho.truthy()) {
      tomar(leidos, *this, e, kEnsayo, dondeEnsayo);
    } else {
      leidos.emplace_back(&blowerDoorTestQ50, Value());
      leidos.emplace_back(&blowerDoorTestN, Value());
    }
    poner(*this, leidos);
  });
}

namespace {

// The row of the host's location list (name, HE1, NBE, HE4) of the project's town, the first of its
// name in its province; none for a town the list lacks and for "Otro" (see
// estaLocalidadEnListaDeTarvo). The registry of municipalities is filled from the same list.
std::optional<core::List> municipioDeLaLista(const Proyecto& p) {
  if (!estaLocalidadEnListaDeTarvo(p)) return std::nullopt;
  const Value localidad = convierteAUnicode(p.value(P::localidad));
  const Value filas =
      instanciaClaseLocalizacionTarvo().getLocalidadesDeProvincia(convierteAUnicode(p.value(P::provincia)));
  for (const Value& fila : filas.items())
    if ((fila.isList() || fila.isTuple()) && fila.items().size() >= 4 && convierteAUnicode(fila.items()[0]) == localidad)
      return fila.items();
  return std::nullopt;
}

// Positions 2, 3, 4, 5, 12 and 15 of the general-data row, by the host's town rule:
// A. a province the project's check refuses: the town only, as "other town" (12);
// B. a town of the host's list: province, town and the municipality's zones, which the project
//    takes over;
// C. no town: province, the project's zones (empty where its check refuses them) and the zone's
//    representative town at 15;
// D. any other town: as C, with "Otro" at 3 and the town's name at 12.
void ubicacionGenerales(Proyecto& p, core::List& fila) {
  // Taken once, before the project changes.
  const orm::ErrorDict errores = p.getDiccErrores();
  const auto valida = [&](const orm::Handle& h) { return errores.find(h.name()) == nullptr; };
  const auto texto = [&](const orm::Handle& h, std::size_t posicion) {
    return escrita(p, Columna{posicion, &h, filas::kTexto});
  };
  const Value vacio = Value::bytes("");
  for (std::size_t posicion : {std::size_t{2}, kPosicionLocalidad, std::size_t{4}, std::size_t{5},
                               kPosicionOtraLocalidad, std::size_t{15}})
    fila[posicion] = vacio;
  if (!valida(P::provincia)) {
    fila[kPosicionOtraLocalidad] = texto(P::localidad, kPosicionOtraLocalidad);
    return;
  }
  fila[2] = texto(P::provincia, 2);
  if (const std::optional<core::List> municipio = municipioDeLaLista(p)) {
    fila[kPosicionLocalidad] = texto(P::localidad, kPosicionLocalidad);
    // Rows are [name, HE1, NBE, HE4].
    p.set(P::HE1, convierteAUnicode((*municipio)[1]));
    p.set(P::HE4, convierteAUnicode((*municipio)[3]));
    p.set(P::NBE, convierteAUnicode((*municipio)[2]));
    fila[4] = texto(P::HE1, 4);
    fila[5] = texto(P::HE4, 5);
    fila[15] = texto(P::NBE, 15);
    return;
  }
  if (valida(P::HE1)) fila[4] = texto(P::HE1, 4);
  if (valida(P::HE4)) fila[5] = texto(P::HE4, 5);
  if (valida(P::HE1))
    fila[15] = filas::haciaTarvo(
        instanciaClaseLocalizacionTarvo().getCiudadRepresentativa(convierteAUnicode(p.value(P::HE1))));
  const Value localidad = p.value(P::localidad);
  if (localidad.isNull() || core::hostText(localidad).empty()) return;
  fila[kPosicionLocalidad] = Value::bytes(std::string(kOtro));
  fila[kPosicionOtraLocalidad] = texto(P::localidad, kPosicionOtraLocalidad);
}

}  // namespace

Value DatosGenerales::exportarAAplicacionTarvo() const {
  Proyecto& p = at(proyecto);
  core::List fila(kLongitudGenerales, Value::bytes(""));
  ubicacionGenerales(p, fila);
  fila[kPosicionSinDueno] = Value(false);
  escribirEn(fila, *this, kGenerales);
  escribirEn(fila, p, kGeneralesNumeros);
  core::List ensayo{Value(value(blowerDoorTestCheck).truthy()), Value::bytes(""), Value::bytes("")};
  escribirEn(ensayo, *this, kEnsayo);
  fila[kPosicionEnsayo] = Value::makeList(std::move(ensayo));
  const bool residencial = p.programaElegido() == Programa::Residencial;
  const Columna tipo{residencial ? kPosicionUso : kPosicionTipoTerciario, &P::tipoEdificio, filas::kTexto};
  fila[tipo.posicion] = escrita(p, tipo);
  const Columna perfil{residencial ? kPosicionTipoTerciario : kPosicionUso, &P::perfilDeUso, filas::kTexto};
  fila[perfil.posicion] = escrita(p, perfil);
  return Value::makeList(std::move(fila));
}

// --- the administrative row: client and certifier ---

void DatosCliente::importarDeTarvo() {
  filas::leerTodoONada(*this, [this] {
    Leidos leidos;
    tomar(leidos, *this, filas::celdas(value(datosOriginalTarvo), kFilaAdministrativos), kCliente,
          kFilaAdministrativos);
    poner(*this, leidos);
  });
}

Value DatosCliente::exportarAAplicacionTarvo(Value datos) const {
  core::List& fila = filaAdministrativa(*this, datos);
  escribirEn(fila, *this, kCliente);
  if (!getErroresDelDescriptor(provincia).empty()) fila[kPosicionProvinciaCliente] = Value::bytes("");
  return datos;
}

void DatosCertificador::importarDeTarvo() {
  filas::leerTodoONada(*this, [this] {
    Leidos leidos;
    tomar(leidos, *this, filas::celdas(value(datosOriginalTarvo), kFilaAdministrativos), kCertificador,
          kFilaAdministrativos);
    poner(*this, leidos);
  });
}

Value DatosCertificador::exportarAAplicacionTarvo(Value datos) const {
  core::List& fila = filaAdministrativa(*this, datos);
  escribirEn(fila, *this, kCertificador);
  if (!getErroresDelDescriptor(provincia).empty()) fila[kPosicionProvinciaCertificador] = Value::bytes("");
  return datos;
}

// --- the report configuration ---

void DatosInforme::importarDeTarvo() {
  filas::leerTodoONada(*this, [this] {
    const core::List& c = filas::celdas(value(datosOriginalTarvo), kFilaInforme);
    Leidos leidos;
    if (c.empty()) {
      for (const Columna& col : kInforme) leidos.emplace_back(col.miembro, Value());
      for (const Columna& col : kFechasInforme) leidos.emplace_back(col.miembro, Value());
    } else {
      tomar(leidos, *this, c, kInforme, kFilaInforme);
      for (const Columna& col : kFechasInforme)
        leidos.emplace_back(col.miembro, col.posicion < c.size() ? fechaDePartes(c[col.posicion]) : Value());
    }
    poner(*this, leidos);
  });
}

Value DatosInforme::exportarAAplicacionTarvo() const {
  core::List fila(std::size(kInforme) + std::size(kFechasInforme), Value::bytes(""));
  escribirEn(fila, *this, kInforme);
  for (const Columna& col : kFechasInforme) fila[col.posicion] = partesDeFecha(value(*col.miembro));
  return Value::makeList(std::move(fila));
}

// --- the energy prices ---

void PreciosEnergia::importarDeTarvo() {
  filas::leerTodoONada(*this, [this] {
    const core::List& c = filas::celdas(value(datosOriginalTarvo), kFilaPrecios);
    Leidos leidos;
    // A price the entry lacks is a price not given.
    for (const Columna& col : kPrecios)
      leidos.emplace_back(col.miembro, col.posicion < c.size() ? convertida(*this, col, c[col.posicion]) : Value());
    poner(*this, leidos);
  });
}

Value PreciosEnergia::exportarAAplicacionTarvo() const {
  core::List fila(kLongitudPrecios, Value::bytes(""));
  escribirEn(fila, *this, kPrecios);
  return Value::makeList(std::move(fila));
}

}  // namespace model
