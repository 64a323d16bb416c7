// The linear thermal bridge in the host's thermal-bridge rows, through one table of positions.
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace {

using T = PuenteTermico;

constexpr std::string_view kFila = "puente térmico";
constexpr std::size_t kPosicionesLeidas = 8;
constexpr std::size_t kLongitudFila = 9;
// What the host's rows say of a bridge the user gave: its kind of row and the origin of its values,
// and where the row names the bridge's element and that element's zone.
constexpr std::size_t kPosicionMarca = 1;
constexpr std::string_view kMarca = "PT";
constexpr std::size_t kPosicionOrigenPsi = 5;
constexpr std::string_view kOrigenPsi = "usuario_fi";
constexpr std::size_t kPosicionOrigenValores = 6;
constexpr std::string_view kOrigenValores = "usuario";
constexpr std::size_t kPosicionElemento = 7;
constexpr std::size_t kPosicionZona = 8;

// A host number or number text (the host's float()), written back as the number's text; an unset
// number is written as the empty text.
const filas::Conversion kNumero{
    [](const Value& v) { return Value(flotante(v)); },
    [](const Value& v) { return v.isNull() ? Value("") : Value(core::num::pyStr(v.asReal())); }};

// The bridge's own values in the row, in reading order; the name first, for the messages.
const filas::Columna kColumnas[] = {
    {0, &T::nombre}, {2, &T::tipo}, {3, &T::transmitanciaTermicaLineal, kNumero}, {4, &T::longitud, kNumero}};

std::string texto(const Value& v) { return v.isNull() ? std::string() : core::hostText(v); }

// A cell through its column's reading; a number that is no number is the user's data at fault,
// named by its label and the bridge's name.
Value leeCelda(const PuenteTermico& r, const filas::Columna& col, const Value& v, const Value& nombre) {
  if (!col.conversion.leer) return v;
  try {
    return col.conversion.leer(v);
  } catch (const core::Error&) {
    const std::string leido = v.isText() || v.isBytes() ? "'" + core::hostText(v) + "'" : core::toRepr(v);
    throw core::UserDataError("El dato «" + r.label(*col.miembro) + "» del PT <" + texto(nombre) +
                              "> debe ser un número y es " + leido);
  }
}

}  // namespace

void PuenteTermico::importarDeTarvo(const Value& datos, const IndiceCerramientos* indice) {
  filas::leerTodoONada(*this, [&] {
    const Value fila = filas::vacia(datos) ? value(datosOriginalTarvo) : datos;
    const core::List& c = filas::celdas(fila, kFila);
    if (c.size() < kPosicionesLeidas)
      throw core::UserDataError("La fila del puente térmico tiene " + std::to_string(c.size()) +
                                " datos y necesita al menos " + std::to_string(kPosicionesLeidas));
    const Value& nombreLeido = c[kColumnas[0].posicion];
    std::vector<Value> leidos;
    for (const filas::Columna& col : kColumnas) leidos.push_back(leeCelda(*this, col, c[col.posicion], nombreLeido));
    Model* elemento = indice ? indice->get(c[kPosicionElemento])
                             : orm::objects<Cerramiento>().get({orm::arg(Cerramiento::nombre, c[kPosicionElemento]),
                                                                orm::arg(Cerramiento::proyecto, value(proyecto))});
    if (!elemento)
      throw core::UserDataError("No se ha encontrado el cerramiento asociado al PT <" + texto(nombreLeido) + ">");
    if (!filas::vacia(datos)) set(datosOriginalTarvo, datos);
    for (std::size_t k = 0; k < std::size(kColumnas); ++k) set(*kColumnas[k].miembro, leidos[k]);
    set(cerramiento, Value(elemento));
  });
}

Value PuenteTermico::exportarAAplicacionTarvo() const {
  const Cerramiento& e = at(cerramiento);
  Value fila = filas::escribir(*this, kColumnas, kLongitudFila);
  core::List& c = fila.list();
  c[kPosicionMarca] = Value(kMarca);
  c[kPosicionOrigenPsi] = Value(kOrigenPsi);
  c[kPosicionOrigenValores] = Value(kOrigenValores);
  c[kPosicionElemento] = e.value(Cerramiento::nombre);
  c[kPosicionZona] = Value(cerramientos::nombreZona(e));
  return fila;
}

namespace puentes {

std::vector<PuenteTermico*> importarDeTarvoPuentesTermicos(Proyecto& proyecto, std::vector<std::string>* problemas) {
  std::vector<PuenteTermico*> hechos;
  const Value lista = proyecto.tarvo().listadoPuentesTermicos();
  for (const Value& fila : filas::celdas(lista, "puentes térmicos")) {
    auto* puente = orm::make<PuenteTermico>();
    puente->set(T::proyecto, &proyecto);
    try {
      puente->importarDeTarvo(fila);
    } catch (const core::Error& e) {
      puente->delete_();
      if (!problemas) {
        for (PuenteTermico* hecho : hechos) hecho->delete_();
        throw;
      }
      problemas->push_back(e.what());
      continue;
    }
    hechos.push_back(puente);
  }
  return hechos;
}

}  // namespace puentes

}  // namespace model
