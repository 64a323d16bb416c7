// The administrative data of a project's building in and out of the host's administrative row.
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace {

using A = DatosAdministrativos;
using C = DatosCliente;
using K = DatosCertificador;

constexpr std::string_view kFila = "datos administrativos";
constexpr std::size_t kLongitudFila = 26;
// The host's word for a town its list does not hold; the town's name then goes to position 4.
constexpr std::string_view kOtro = "Otro";

// Host texts as the records hold them; an unset value is the empty text, never "None".
Value texto(const Value& v) { return v.isNull() ? Value("") : v; }

// The cadastral references go into the row as one list of their own; none is an empty list.
Value lista(const Value& v) {
  if (v.isNull()) return Value::makeList();
  if (v.isList() || v.isTuple()) return Value::makeList(core::List(v.items()));
  return v;
}

// Whose value a position of the row holds.
enum class Origen { Edificio, Cliente, Certificador };

struct Columna {
  std::size_t posicion;
  Origen origen;
  const orm::Handle* miembro;
  Value (*escribir)(const Value&) = &texto;
};

// Positions 2 to 4 (town, province, town outside the host's list) follow the location rule and
// position 6 (the client's contact person, which no record holds) is the empty text. The
// building's positions are the ones read back.
const Columna kColumnas[] = {
    {0, Origen::Edificio, &A::nombre},
    {1, Origen::Edificio, &A::direccion},
    {5, Origen::Cliente, &C::nombre},
    {7, Origen::Cliente, &C::direccion},
    {8, Origen::Cliente, &C::telefono},
    {9, Origen::Cliente, &C::email},
    {10, Origen::Certificador, &K::empresa},
    {11, Origen::Certificador, &K::nombre},
    {12, Origen::Certificador, &K::telefono},
    {13, Origen::Certificador, &K::email},
    {14, Origen::Edificio, &A::codigoPostal, &DatosAdministrativos::codigoPostalEscrito},
    {15, Origen::Edificio, &A::listadoReferenciasCatastrales, &lista},
    {16, Origen::Cliente, &C::localidad},
    {17, Origen::Cliente, &C::provincia},
    {18, Origen::Cliente, &C::codigoPostal, &DatosAdministrativos::codigoPostalEscrito},
    {19, Origen::Certificador, &K::nif},
    {20, Origen::Certificador, &K::cif},
    {21, Origen::Certificador, &K::direccion},
    {22, Origen::Certificador, &K::provincia},
    {23, Origen::Certificador, &K::localidad},
    {24, Origen::Certificador, &K::codigoPostal, &DatosAdministrativos::codigoPostalEscrito},
    {25, Origen::Certificador, &K::titulacion},
};
constexpr std::size_t kPosicionLocalidad = 2;
constexpr std::size_t kPosicionProvincia = 3;
constexpr std::size_t kPosicionOtraLocalidad = 4;
constexpr std::size_t kPosicionProvinciaCliente = 17;

// Whether a record's own check of its province finds fault with it.
bool provinciaIncorrecta(const Model& r, const orm::Handle& provincia) {
  return !r.getErroresDelDescriptor(provincia).empty();
}

// Positions 2, 3 and 4: the town as the host's list names it (or "Otro"), the province, and a
// town the list does not hold.
void ubicacion(const Proyecto& p, core::List& fila) {
  const Value localidad = texto(p.value(Proyecto::localidad));
  if (provinciaIncorrecta(p, Proyecto::provincia)) {
    fila[kPosicionLocalidad] = Value("");
    fila[kPosicionProvincia] = Value("");
    fila[kPosicionOtraLocalidad] = localidad;
    return;
  }
  fila[kPosicionProvincia] = texto(p.value(Proyecto::provincia));
  if (estaLocalidadEnListaDeTarvo(p)) {
    fila[kPosicionLocalidad] = localidad;
    fila[kPosicionOtraLocalidad] = Value("");
  } else if (convierteAUnicode(localidad) == Value("")) {
    fila[kPosicionLocalidad] = Value("");
    fila[kPosicionOtraLocalidad] = Value("");
  } else {
    fila[kPosicionLocalidad] = Value(kOtro);
    fila[kPosicionOtraLocalidad] = localidad;
  }
}

}  // namespace

bool estaLocalidadEnListaDeTarvo(const Proyecto& proyecto) {
  const Value localidad = convierteAUnicode(proyecto.value(Proyecto::localidad));
  if (localidad.isNull() || localidad == Value(kOtro)) return false;
  const Value localidades = instanciaClaseLocalizacionTarvo().getLocalidadesDeProvincia(
      convierteAUnicode(proyecto.value(Proyecto::provincia)));
  for (const Value& fila : localidades.items())
    if ((fila.isList() || fila.isTuple()) && !fila.items().empty() && convierteAUnicode(fila.items()[0]) == localidad)
      return true;
  return false;
}

void DatosAdministrativos::importarDeTarvo() {
  filas::leerTodoONada(*this, [&] {
    const Value fila = value(DatosAdministrativos::datosOriginalTarvo);
    const core::List& c = filas::celdas(fila, kFila);
    // Every cell is taken before any is set.
    std::vector<std::pair<const orm::Handle*, Value>> leidos;
    for (const Columna& col : kColumnas)
      if (col.origen == Origen::Edificio)
        leidos.emplace_back(col.miembro, filas::celda(c, col.posicion, kFila, label(*col.miembro)));
    for (auto& [miembro, v] : leidos) set(*miembro, std::move(v));
  });
}

Value DatosAdministrativos::exportarAAplicacionTarvo() const {
  const Proyecto& p = at(proyecto);
  const Model* cliente = p.related(Proyecto::datosCliente);
  const Model* certificador = p.related(Proyecto::datosCertificador);
  core::List fila(kLongitudFila, Value(""));
  ubicacion(p, fila);
  for (const Columna& col : kColumnas) {
    const Model* de = col.origen == Origen::Edificio ? this : col.origen == Origen::Cliente ? cliente : certificador;
    fila[col.posicion] = col.escribir(de ? de->value(*col.miembro) : Value());
  }
  // The client's province only when the client's own check passes it.
  if (cliente && provinciaIncorrecta(*cliente, C::provincia)) fila[kPosicionProvinciaCliente] = Value("");
  return Value::makeList(std::move(fila));
}

}  // namespace model
