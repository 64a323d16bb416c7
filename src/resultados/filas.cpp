// The host rows and arrays a project was read from against what its records write back.
#include "resultados/filas.hpp"

#include <algorithm>
#include <functional>

#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "resultados/texto.hpp"

namespace resultados {

using core::Value;

// Compares index by index up to the longer row, the shorter one being filled out with nulls. Read
// [1, 2] against written [1, 3, 4] gives position 1 (2, then 3) and position 2 (null, then 4). An
// extra null at the end is therefore not reported.
std::vector<PosicionQueCambia> posicionesQueCambian(const Value& leida, const Value& escrita) {
  std::vector<PosicionQueCambia> r;
  const std::size_t n = std::max(leida.items().size(), escrita.items().size());
  for (std::size_t i = 0; i < n; ++i) {
    const Value antes = i < leida.items().size() ? leida.items()[i] : Value();
    const Value despues = i < escrita.items().size() ? escrita.items()[i] : Value();
    if (!core::mismoValorHost(antes, despues)) r.push_back({i, core::toRepr(antes), core::toRepr(despues)});
  }
  return r;
}

namespace {

// The row `registro` writes against `leida`: nothing when it comes back as it was.
std::optional<FilaQueCambia> revisaFila(model::Instalacion& registro, const std::string& nombre, const Value& leida) {
  Value escrita;
  try {
    escrita = registro.exportarAAplicacionTarvo();
  } catch (const core::Error& e) {
    // A record that cannot write its row counts as a change: the row carries the error's text and
    // no positions, and the caller goes on to the next one.
    return FilaQueCambia{nombre, registro.cls().name(), e.what(), {}};
  }
  // The whole rows are compared first, so the list of positions is built just for rows that
  // differ.
  if (core::mismoValorHost(leida, escrita)) return std::nullopt;
  return FilaQueCambia{nombre, registro.cls().name(), std::nullopt, posicionesQueCambian(leida, escrita)};
}

// A row's name as the host shows it; empty for a row without one.
std::string nombreDeFila(const Value& fila) {
  // The name is the row's first item. The list and emptiness tests guard the access to it, and a
  // row failing them is looked up under the empty name.
  return fila.isList() && !fila.list().empty() ? valorHost(fila.list()[0]) : std::string();
}

}  // namespace

RevisionFilas revisaFilasInstalaciones(model::Proyecto& proyecto, const Value& leidas, std::size_t desde,
                                       std::size_t hasta) {
  RevisionFilas r;
  // `hasta` is included, and the loop also stops at the groups there are: from 2 to 5 over four
  // groups reads groups 2 and 3.
  for (std::size_t g = desde; g <= hasta && g < leidas.items().size(); ++g) {
    for (const Value& fila : leidas.items()[g].items()) {
      // Counted before the look-up, so the total also covers rows that have no record.
      ++r.filas;
      // The rows are matched by name: the last installation of that name writes it.
      const std::string nombre = nombreDeFila(fila);
      // Set anew for each row, and overwritten at each match in the loop below. An installation
      // without a name reads as an empty one there, so it can pair with a row that has none.
      model::Instalacion* registro = nullptr;
      for (model::Instalacion* i : proyecto.related(model::Proyecto::instalaciones))
        if (i->getOr(model::Instalacion::nombre, std::string()) == nombre) registro = i;
      // No installation carries the name: the row is reported without class, error or positions,
      // which is how a reader tells it from a row that was written differently.
      if (!registro) {
        r.cambian.push_back({nombre, std::nullopt, std::nullopt, {}});
        continue;
      }
      if (auto cambio = revisaFila(*registro, nombre, fila)) r.cambian.push_back(std::move(*cambio));
    }
  }
  return r;
}

// Starts from the records instead of the host's rows: each is held against the row it kept from
// its own reading, so no match by name is needed and no row can lack its record.
RevisionFilas revisaFilasDe(const std::vector<model::Instalacion*>& instalaciones) {
  RevisionFilas r;
  for (model::Instalacion* i : instalaciones) {
    ++r.filas;
    const std::string nombre = i->getOr(model::Instalacion::nombre, std::string());
    if (auto cambio = revisaFila(*i, nombre, i->value(model::Instalacion::datosOriginalTarvo)))
      r.cambian.push_back(std::move(*cambio));
  }
  return r;
}

// Installations for which equipoGranTerciario gives null are left out, so the list can be shorter
// than the project's. An equipment whose consumption is unknown does stay in it, with an empty
// kWh.
std::vector<ConsumoEquipo> consumosEquipos(model::Proyecto& proyecto) {
  std::vector<ConsumoEquipo> r;
  for (model::Instalacion* i : proyecto.related(model::Proyecto::instalaciones))
    if (const model::EquipoElectricoGranTerciario* equipo = model::equipoGranTerciario(*i))
      r.push_back({i->getOr(model::Instalacion::nombre, std::string()), i->cls().name(), equipo->consumoKWh()});
  return r;
}

// --- the host arrays ---

namespace {

// Pairs the name shown in the reports with the handle that reads the array from the model.
struct Miembro {
  std::string_view nombre;
  const orm::Of<model::Tarvo>::Any* handle;
};
// The order of this table is the order of every copy: nombresArraysTarvo, copiaDeLosArrays and
// diferenciasArrays all walk it, and a copy carries no names, just positions. Two copies can be
// compared only if both were taken with the same table.
const Miembro kArraysTarvo[] = {
    {"version", &model::Tarvo::version},
    {"esEdificioExistente", &model::Tarvo::esEdificioExistente},
    {"datosGen", &model::Tarvo::datosGen},
    {"datosAdmin", &model::Tarvo::datosAdmin},
    {"datosEnvolvente", &model::Tarvo::datosEnvolvente},
    {"datosInstalaciones", &model::Tarvo::datosInstalaciones},
    {"datosAnalisis", &model::Tarvo::datosAnalisis},
    {"datosSombras", &model::Tarvo::datosSombras},
    {"nuevoListadoSombras", &model::Tarvo::nuevoListadoSombras},
    {"configuracionInforme", &model::Tarvo::configuracionInforme},
    {"diccInformacionExtra", &model::Tarvo::diccInformacionExtra},
    {"libreriaVidriosMarcos", &model::Tarvo::libreriaVidriosMarcos},
    {"listadoComposicionesCerramientos", &model::Tarvo::listadoComposicionesCerramientos},
    {"listadoConjuntosMMUsuario", &model::Tarvo::listadoConjuntosMMUsuario},
    {"listadoNombresSistemasConstrutivos", &model::Tarvo::listadoNombresSistemasConstrutivos},
};

}  // namespace

std::vector<std::string_view> nombresArraysTarvo() {
  std::vector<std::string_view> r;
  for (const Miembro& m : kArraysTarvo) r.push_back(m.nombre);
  return r;
}

std::vector<Value> copiaDeLosArrays(const model::Tarvo& t) {
  std::vector<Value> copia;
  for (const Miembro& m : kArraysTarvo) {
    // An array that is not held still takes its place, as a null. Skipping it would shift the
    // later ones under their neighbours' names.
    if (!t.holds(*m.handle)) {
      copia.push_back(Value());
      continue;
    }
    // The copy is deep so that later changes to the project's arrays do not reach it; a comparison
    // of before and after depends on that.
    const Value v = core::deepCopy(t.miembro(*m.handle));
    // The handle's address picks out the measure groups, the one array that goes through
    // gruposParaArchivo before it is kept.
    copia.push_back(m.handle == &model::Tarvo::listadoConjuntosMMUsuario ? model::Tarvo::gruposParaArchivo(v) : v);
  }
  return copia;
}

// Goes down through both values together, lengthening the route at each level, and writes a line
// only where it can go no deeper. With the route "datosGen", [1, [2, 3]] against [1, [2, 5]]
// appends "datosGen[1][1]: 3 -> 5".
void posicionesQueDifieren(std::vector<std::string>& salida, const std::string& ruta, const Value& antes,
                           const Value& despues) {
  // Equal branches end here, so unchanged parts are not walked and add nothing.
  if (core::mismoValorHost(antes, despues)) return;
  // Lists and tuples count as one kind, so a list against a tuple is compared item by item.
  const auto secuencia = [](const Value& v) { return v.isList() || v.isTuple(); };
  if (secuencia(antes) && secuencia(despues)) {
    // Going up to the longer length shows added and removed items as changes from or to null.
    const std::size_t n = std::max(antes.items().size(), despues.items().size());
    for (std::size_t i = 0; i < n; ++i)
      posicionesQueDifieren(salida, ruta + "[" + std::to_string(i) + "]",
                            i < antes.items().size() ? antes.items()[i] : Value(),
                            i < despues.items().size() ? despues.items()[i] : Value());
    return;
  }
  if (antes.isDict() && despues.isDict()) {
    // First pass: the keys of the earlier value, in its order, with a null for those the later one
    // lacks.
    for (const auto& [clave, valor] : antes.dict()) {
      const Value* otro = despues.dict().find(clave);
      posicionesQueDifieren(salida, ruta + "[" + core::toRepr(clave) + "]", valor, otro ? *otro : Value());
    }
    // Second pass: just the keys the earlier value lacks, so no key is visited twice.
    for (const auto& [clave, valor] : despues.dict())
      if (!antes.dict().contains(clave))
        posicionesQueDifieren(salida, ruta + "[" + core::toRepr(clave) + "]", Value(), valor);
    return;
  }
  // Host objects get the same two passes, by attribute and with a dot in the route.
  if (antes.isObject() && despues.isObject()) {
    const core::HostObject &a = antes.object(), &b = despues.object();
    for (const auto& [nombre, valor] : a.attributes())
      posicionesQueDifieren(salida, ruta + "." + nombre.str(), valor, b.has(nombre) ? b.get(nombre) : Value());
    for (const auto& [nombre, valor] : b.attributes())
      if (!a.has(nombre)) posicionesQueDifieren(salida, ruta + "." + nombre.str(), Value(), valor);
    return;
  }
  // Reached by plain values and by values of different kinds, such as a list against a dictionary;
  // the latter are shown whole.
  salida.push_back(ruta + ": " + core::toRepr(antes) + " -> " + core::toRepr(despues));
}

std::vector<std::string> diferenciasArrays(const std::vector<Value>& antes, const std::vector<Value>& despues) {
  std::vector<std::string> r;
  // Stops at the shortest of the table and the two copies, so a short copy is never read past its
  // end.
  for (std::size_t i = 0; i < std::size(kArraysTarvo) && i < antes.size() && i < despues.size(); ++i)
    posicionesQueDifieren(r, std::string(kArraysTarvo[i].nombre), antes[i], despues[i]);
  return r;
}

// --- the project's data records ---

RevisionDatos revisaDatosDelProyecto(model::Proyecto& proyecto) {
  using P = model::Proyecto;
  // Reading and writing are kept as functions so that they run inside the loop's try, where an
  // error is charged to its own record.
  struct Dato {
    const char* nombre;
    std::function<Value()> leida;
    std::function<Value()> escrita;
  };
  model::PreciosEnergia* precios = proyecto.related(P::preciosEnergia);
  model::DatosCertificador* certificador = proyecto.related(P::datosCertificador);
  model::DatosCliente* cliente = proyecto.related(P::datosCliente);
  model::DatosGenerales* generales = proyecto.related(P::datosGenerales);
  model::DatosInforme* informe = proyecto.related(P::datosInforme);
  // The administrative row as the file gave it: the certifier and the client each write their
  // positions into a copy of it.
  const Value admin = core::deepCopy(proyecto.tarvo().miembro(model::Tarvo::datosAdmin));
  // These functions capture the record pointers and the administrative row by reference, so the
  // list must not outlive this call.
  const std::vector<Dato> datos = {
      {"PreciosEnergia (datosAnalisis[1])", [&] { return precios->value(model::PreciosEnergia::datosOriginalTarvo); },
       [&] { return precios->exportarAAplicacionTarvo(); }},
      {"DatosCertificador (datosAdmin)", [&] { return admin; },
       [&] { return certificador->exportarAAplicacionTarvo(core::deepCopy(admin)); }},
      {"DatosCliente (datosAdmin)", [&] { return admin; },
       [&] { return cliente->exportarAAplicacionTarvo(core::deepCopy(admin)); }},
      {"DatosGenerales (datosGen)", [&] { return generales->value(model::DatosGenerales::datosOriginalTarvo); },
       [&] { return generales->exportarAAplicacionTarvo(); }},
      {"DatosInforme (configuracionInforme)", [&] { return informe->value(model::DatosInforme::datosOriginalTarvo); },
       [&] { return informe->exportarAAplicacionTarvo(); }},
      {"InformacionExtra (diccInformacionExtra)",
       [&] { return core::deepCopy(proyecto.tarvo().miembro(model::Tarvo::diccInformacionExtra)); },
       [&] {
         // Extra information has a record per entry and none for the whole, so the dictionary to
         // compare is put together here from their names and contents.
         auto d = Value::makeDict();
         for (model::InformacionExtra* i : proyecto.related(P::informacionExtra))
           d.dict().set(i->value(model::InformacionExtra::nombre), i->value(model::InformacionExtra::informacion));
         return d;
       }},
  };
  RevisionDatos r;
  // Counts what was examined, including the records that then fail to write.
  r.datos = datos.size();
  for (const Dato& d : datos) {
    std::vector<std::string> posiciones;
    try {
      // The route starts empty because the record's name already tells the array; its lines begin
      // at the index, like "[3]: ...".
      posicionesQueDifieren(posiciones, "", d.leida(), d.escrita());
    } catch (const core::Error& e) {
      // One failing record does not end the check: its error is noted and the next is tried.
      r.cambian.push_back({d.nombre, e.what(), {}});
      continue;
    }
    if (!posiciones.empty()) r.cambian.push_back({d.nombre, std::nullopt, std::move(posiciones)});
  }
  return r;
}

}  // namespace resultados
