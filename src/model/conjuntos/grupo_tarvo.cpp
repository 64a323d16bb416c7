// A measure set and its host measure group, both ways: the import that rebuilds the set from its
// rated group, the export that writes the set into it, and the set's cost rows.
#include "model/conjuntos/grupo_tarvo.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnostics.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/intercambio/importacion_tarvo.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/snapshot.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/huecos_tarvo.hpp"

namespace model {
namespace {

using C = ConjuntoMedidaMejora;

using tarvo::atributosGrupo::kDatosEdificioOriginal;
using tarvo::atributosGrupo::kHuecosMejorados;
using tarvo::atributosGrupo::kMejoras;
using tarvo::atributosGrupo::kNombre;

// The group's `mejoras`: the measure records, then the installations entry (the empty text, the
// host installation arrays, whether there are any).
constexpr std::size_t kRegistros = 0, kEntradaInstalaciones = 1, kLongitudMejoras = 2;
constexpr std::size_t kHayInstalaciones = 2, kLongitudEntrada = 3;

// The measure kinds a measure set writes into its group's records, in the records' order.
struct ClaseRegistro {
  ClaseMedida clase;
  const orm::ClassInfo& (*info)();
  MedidaMejora* (*crea)();
};
template <class T>
MedidaMejora* crea() {
  return orm::make<T>();
}
constexpr ClaseRegistro kClasesRegistro[] = {
    {ClaseMedida::Aislamiento, &orm::info<MedidaMejoraAislamiento>, &crea<MedidaMejoraAislamiento>},
    {ClaseMedida::Hueco, &orm::info<MedidaMejoraHueco>, &crea<MedidaMejoraHueco>},
    {ClaseMedida::PuentesTermicos, &orm::info<MedidaMejoraPT>, &crea<MedidaMejoraPT>}};

std::string nombreDe(const C& c) { return core::hostText(c.value(C::nombre)); }
std::string delGrupo(const C& c) { return "El grupo de medidas de Tarvo del conjunto «" + nombreDe(c) + "»"; }

// The items of a host list or tuple; none for any other value.
const core::List* elementos(const Value& v) { return v.isList() || v.isTuple() ? &v.items() : nullptr; }

const core::HostObject& objetoGrupo(const C& c, const Value& grupo) {
  if (!grupo.isObject())
    throw core::FileError("El conjunto de medidas de mejora «" + nombreDe(c) +
                          "» no recibe de Tarvo un grupo de medidas, sino " + core::toRepr(grupo));
  return grupo.object();
}

// What the import takes of the group, all read and checked before the set changes.
struct Lectura {
  Proyecto* proyecto = nullptr;
  Value edificio;         // the project's rated building
  Value caracteristicas;  // decoded, or null
  Value otrosDatos;
  core::List registros;  // each a list: name, kind text, ...
  Value entrada;         // the installations entry
};

// A text of the group as the set keeps it: decoded from the host's code page; null when the group
// holds none. FileError naming the field's label for another kind of value.
Value textoDelGrupo(const C& c, const core::HostObject& grupo, const C::H::Text& campo) {
  if (!grupo.has(campo.name())) return Value();
  const Value& v = grupo.get(campo.name());
  if (v.isNull()) return Value();
  if (!v.isText() && !v.isBytes())
    throw core::FileError(delGrupo(c) + " da «" + c.label(campo) + "» como " + core::toRepr(v) +
                          ", que no es un texto");
  return Value(core::hostText(v));
}

// The project, its rated building and the group's texts; with `conMejoras`, the group's measure
// records and installations entry laid out as the host lays them.
Lectura lee(const C& c, const core::HostObject& grupo, bool conMejoras) {
  Lectura l;
  if (conMejoras) {
    const core::List* mejoras = grupo.has(kMejoras) ? elementos(grupo.get(kMejoras)) : nullptr;
    if (!mejoras || mejoras->size() < kLongitudMejoras)
      throw core::FileError(delGrupo(c) + " no tiene su lista de medidas y su entrada de instalaciones",
                            std::string(kMejoras));
    const core::List* registros = elementos((*mejoras)[kRegistros]);
    if (!registros)
      throw core::FileError(
          delGrupo(c) + " no tiene una lista de medidas, sino " + core::toRepr((*mejoras)[kRegistros]),
          std::string(kMejoras));
    for (std::size_t i = 0; i < registros->size(); ++i) {
      const core::List* r = elementos((*registros)[i]);
      if (!r || r->size() < 2 || (!(*r)[0].isText() && !(*r)[0].isBytes()))
        throw core::FileError(delGrupo(c) + ": la medida " + std::to_string(i + 1) + " no da su nombre y su tipo",
                              std::string(kMejoras));
    }
    const core::List* entrada = elementos((*mejoras)[kEntradaInstalaciones]);
    if (!entrada || entrada->size() < kLongitudEntrada)
      throw core::FileError(delGrupo(c) + " no tiene una entrada de instalaciones de tres datos",
                            std::string(kMejoras));
    // Copies of the lists' items: the rating may write the group's lists anew.
    l.registros = *registros;
    l.entrada = (*mejoras)[kEntradaInstalaciones];
  }
  l.caracteristicas = textoDelGrupo(c, grupo, C::caracteristicas);
  l.otrosDatos = textoDelGrupo(c, grupo, C::otrosDatos);
  l.proyecto = &c.at(C::proyecto);
  l.edificio = l.proyecto->datosEdificio();
  return l;
}

// What an import notes without stopping goes to the program's diagnostics and the project's import
// problems.
void anota(Proyecto& proyecto, std::string texto) {
  core::reportDiagnostic(texto);
  proyecto.anotaProblemaImportacion(std::move(texto));
}

// The set lets go of the measures and openings it held: an import gives it what the group holds
// now, and no more.
void sueltaLoQueTenia(C& c) {
  for (MedidaMejora* medida : c.related(C::medidas)) medida->delete_();
  // Taken out of the list before deleting: a deletion unlinks the opening from the list walked.
  for (const Value& hueco : core::List(*c.relatedList(C::huecos)))
    if (hueco.isRecord()) static_cast<orm::Model*>(hueco.record())->delete_();
}

// The group linked to the project's rated building and rated against it, bound to the set.
void califica(C& c, const Value& grupo, const Lectura& l) {
  grupo.object().set(kDatosEdificioOriginal, l.edificio);
  c.set(C::conjuntoTarvo, grupo);
  tarvo::host().calificacionGrupoMedidasMejora(grupo.object());
}

void tomaTextos(C& c, const Lectura& l) {
  c.set(C::caracteristicas, l.caracteristicas);
  c.set(C::otrosDatos, l.otrosDatos);
}

// The kind of measure a record's kind text stands for, compared whole: the kind's tag, or one of
// the other texts its records carry there (a thermal-bridge measure's kind of bridge); null for none.
const ClaseRegistro* claseDeRegistro(const Value& tipo) {
  if (!tipo.isText() && !tipo.isBytes()) return nullptr;
  const std::string texto = core::hostText(tipo);
  for (const ClaseRegistro& clase : kClasesRegistro)
    if (clase.info().entry<RegistroMedida>()->tipo == texto) return &clase;
  for (const ClaseRegistro& clase : kClasesRegistro) {
    const std::span<const std::string_view> otros = clase.info().entry<RegistroMedida>()->otrosTipos;
    if (std::find(otros.begin(), otros.end(), texto) != otros.end()) return &clase;
  }
  return nullptr;
}

void importarGrupoMedidas(C& c, const Value& grupo, const Value& costes) {
  const Lectura l = lee(c, objetoGrupo(c, grupo), true);
  sueltaLoQueTenia(c);
  califica(c, grupo, l);
  c.importarDeTarvoHuecos();

  for (const Value& registro : l.registros) {
    const core::List& celdas = registro.items();
    const ClaseRegistro* clase = claseDeRegistro(celdas[1]);
    if (!clase) {
      anota(*l.proyecto, "No se ha importado la medida de mejora «" + core::hostText(celdas[0]) +
                             "» del conjunto de medidas de mejora «" + nombreDe(c) + "»: su tipo, «" +
                             core::hostText(celdas[1]) + "», no es ninguno de los que se conocen");
      continue;
    }
    MedidaMejora* medida = clase->crea();
    medida->set(MedidaMejora::nombre, filas::desdeTarvo(celdas[0]));
    medida->set(MedidaMejora::datosOriginalTarvo, registro);
    // An opening measure reads its record before it joins the set, the other kinds after.
    if (clase->info().entry<RegistroMedida>()->leeAntesDeUnirse) {
      try {
        medida->importarDeTarvoHueco();
      } catch (...) {
        medida->delete_();
        throw;
      }
    }
    // Linked before its costs are read: a measure finds them by its own name and its set's.
    medida->set(MedidaMejora::conjunto, &c);
    medida->importarDeTarvo(costes);
  }

  tomaTextos(c, l);

  if (!l.entrada.items()[kHayInstalaciones].truthy()) return;
  auto* instalaciones = orm::make<MedidaMejoraInstalaciones>();
  instalaciones->set(MedidaMejora::datosOriginalTarvo, l.entrada);
  instalaciones->set(MedidaMejora::conjunto, &c);
  instalaciones->importarDeTarvoInstalaciones();
  instalaciones->importarDeTarvo(costes);
}

void importarGrupoEdificioCompleto(C& c, const Value& grupo, const Value& costes) {
  const core::HostObject& objeto = objetoGrupo(c, grupo);
  const Lectura l = lee(c, objeto, false);
  if (!objeto.has(kNombre) || !objeto.has(kMejoras))
    throw core::FileError(delGrupo(c) + " no da su nombre y la ruta de su archivo");
  const Value nombre = filas::desdeTarvo(objeto.get(kNombre));
  const Value ruta = objeto.get(kMejoras);
  // What the set held goes only once the new state is whole: a failed import leaves it as it was.
  const std::vector<MedidaMejora*> anteriores = c.related(C::medidas);
  const core::List huecosAnteriores(*c.relatedList(C::huecos));
  core::HostObject& enlazado = grupo.object();
  const std::optional<Value> edificioAnterior =
      enlazado.has(kDatosEdificioOriginal) ? std::optional<Value>(enlazado.get(kDatosEdificioOriginal)) : std::nullopt;
  try {
    orm::allOrNothing(c, [&] {
      califica(c, grupo, l);
      tomaTextos(c, l);
      // The group's name is the measure's, the path of the renovated building's file its record.
      MedidaMejora* medida = orm::make<MedidaMejoraEdificioCompleto>();
      medida->set(MedidaMejora::conjunto, &c);
      medida->set(MedidaMejora::nombre, nombre);
      medida->set(MedidaMejora::datosOriginalTarvo, ruta);
      medida->importarDeTarvo(costes);
      // The rating below writes into the group the path of the newest measure, this one.
      c.convierteEnCasoBase();
    });
  } catch (...) {
    if (edificioAnterior) enlazado.set(kDatosEdificioOriginal, *edificioAnterior);
    throw;
  }
  for (MedidaMejora* anterior : anteriores) anterior->delete_();
  for (const Value& hueco : huecosAnteriores)
    if (hueco.isRecord()) static_cast<orm::Model*>(hueco.record())->delete_();
}

// A text of the set as the host keeps it: cp1252 bytes, the empty text for none. A byte text the
// host gave stays as it came. UserDataError with the field's label when the code page cannot hold it.
template <class F>
Value textoHost(const C& c, const orm::Field<std::string, F>& campo) {
  const Value v = c.value(campo);
  if (v.isNull()) return Value::bytes("");
  if (v.isBytes()) return v;
  if (!v.isText())
    throw core::InternalError(c.cls().name() + "::" + std::string(campo.name()) + " holds " + v.typeName() +
                              ", not a text");
  try {
    return Value::bytes(core::encodeCp1252(v.text(), core::OnError::Strict));
  } catch (const core::ValueError&) {
    throw core::UserDataError("El dato «" + c.label(campo) + "» del conjunto de medidas de mejora «" + nombreDe(c) +
                              "» tiene caracteres que Tarvo no puede guardar");
  }
}

// Writes the set's row into the host's group, each attribute only where the set gives another value
// than the group holds: an attribute the set leaves as the host gave it stays the host's very value,
// which the host's writer writes again byte for byte (its texts in the host's code page, the objects
// it shares within a row shared), where the set's own would be decoded texts and copies.
void escribeFila(core::HostObject& objeto, FilaGrupoTarvo fila) {
  const auto escribe = [&objeto](std::string_view nombre, Value valor) {
    if (!objeto.has(nombre) || !core::mismoValorHost(objeto.get(nombre), valor)) objeto.set(nombre, std::move(valor));
  };
  escribe(kNombre, std::move(fila.nombre));
  escribe(kMejoras, std::move(fila.mejoras));
  escribe(C::caracteristicas.name(), std::move(fila.caracteristicas));
  escribe(C::otrosDatos.name(), std::move(fila.otrosDatos));
}

FilaGrupoTarvo filaGrupoMedidas(const C& c) {
  if (c.value(C::nombre).isNull()) (void)c.at(C::nombre);
  FilaGrupoTarvo fila;
  fila.nombre = textoHost(c, C::nombre);
  core::List registros;
  for (const ClaseRegistro& clase : kClasesRegistro)
    for (const MedidaMejora* m : conjuntos::medidasDeClase(c, clase.clase))
      for (Value& r : m->registrosTarvo()) registros.push_back(std::move(r));
  Value entrada = Value::makeList({Value::bytes(""), Value::makeList(), false});
  if (MedidaMejora* instalaciones = c.get_medidaMejora_instalaciones())
    entrada = orm::as<MedidaMejoraInstalaciones>(instalaciones)->exportarAAplicacionTarvo();
  fila.mejoras = Value::makeList({Value::makeList(std::move(registros)), entrada});
  fila.caracteristicas = textoHost(c, C::caracteristicas);
  fila.otrosDatos = textoHost(c, C::otrosDatos);
  return fila;
}

Value grupoDeFilaMedidas(const FilaGrupoTarvo& fila, const Value& edificio) {
  Value grupo(tarvo::host().grupoMedidasMejora(fila.nombre, edificio, fila.mejoras));
  grupo.object().set(C::caracteristicas.name(), fila.caracteristicas);
  grupo.object().set(C::otrosDatos.name(), fila.otrosDatos);
  return grupo;
}

Value exportarGrupoMedidas(C& c) {
  Value grupo = c.value(C::conjuntoTarvo);
  if (!grupo.isNull() && !grupo.isObject())
    throw core::InternalError(c.cls().name() + "::conjuntoTarvo holds " + grupo.typeName() +
                              ", not a host measure group");
  // Every value the group takes is made before any is written: a failure leaves the group as the
  // last export left it.
  FilaGrupoTarvo fila = filaGrupoMedidas(c);
  if (grupo.isNull()) {
    const Value edificio = c.at(C::proyecto).datosEdificio();
    grupo = Value(tarvo::host().grupoMedidasMejora(fila.nombre, edificio, Value::makeList()));
    c.set(C::conjuntoTarvo, grupo);
  }
  // Written at every export: the host finds the set's cost rows under the name its group carries.
  escribeFila(grupo.object(), std::move(fila));
  return grupo;
}

// The path of the renovated building's file the set stands for: the one its newest whole-building
// measure was read with, else the set's `ruta`.
Value rutaEdificioCompleto(const C& c) {
  const std::vector<MedidaMejora*> medidas = conjuntos::medidasDeClase(c, ClaseMedida::EdificioCompleto);
  for (auto it = medidas.rbegin(); it != medidas.rend(); ++it) {
    const Value ruta = (*it)->value(MedidaMejora::datosOriginalTarvo);
    if (ruta.isText() || ruta.isBytes()) return ruta;
  }
  return textoHost(c, C::ruta);
}

// The group carries the name its cost rows are found by: its own while it is of the set's name, else
// the set's name with the extension of the host's project files.
FilaGrupoTarvo filaGrupoEdificioCompleto(const C& c) {
  const std::string nombreConjunto = c.at(C::nombre);
  FilaGrupoTarvo fila;
  try {
    fila.nombre = Value::bytes(core::encodeCp1252(
        tarvo::nombreGrupoEdificioCompleto(nombreConjunto, tarvo::nombreDelGrupo(c.value(C::conjuntoTarvo))),
        core::OnError::Strict));
  } catch (const core::ValueError&) {
    throw core::UserDataError("El dato «" + c.label(C::nombre) + "» del conjunto de medidas de mejora «" +
                              nombreConjunto + "» tiene caracteres que Tarvo no puede guardar");
  }
  fila.mejoras = rutaEdificioCompleto(c);
  fila.caracteristicas = textoHost(c, C::caracteristicas);
  fila.otrosDatos = textoHost(c, C::otrosDatos);
  return fila;
}

Value grupoDeFilaEdificioCompleto(const FilaGrupoTarvo& fila, const Value& edificio) {
  return Value(
      tarvo::host().mejoraEdificioCompleto(fila.nombre, edificio, fila.mejoras, fila.caracteristicas, fila.otrosDatos));
}

Value exportarGrupoEdificioCompleto(C& c) {
  Value grupo = c.value(C::conjuntoTarvo);
  if (!grupo.isNull() && !grupo.isObject())
    throw core::InternalError(c.cls().name() + "::conjuntoTarvo holds " + grupo.typeName() +
                              ", not a host whole-building group");
  // Every value the group takes is made before any is written.
  FilaGrupoTarvo fila = filaGrupoEdificioCompleto(c);
  if (grupo.isNull()) {
    Value nuevo = grupoDeFilaEdificioCompleto(fila, c.at(C::proyecto).datosEdificio());
    // Stored once rated: a group the host cannot rate is not the set's.
    tarvo::host().calificacionGrupoMedidasMejora(nuevo.object());
    c.set(C::conjuntoTarvo, nuevo);
    return nuevo;
  }
  escribeFila(grupo.object(), std::move(fila));
  return grupo;
}

// The cost rows of the set's measures of these kinds, kind by kind, each in its registry's order.
Value costesDe(const C& c, std::initializer_list<const orm::ClassInfo*> clases) {
  Value filas = Value::makeList();
  const Value conjunto(const_cast<C*>(&c));
  for (const orm::ClassInfo* clase : clases) {
    const orm::Records medidas = clase->objects().filter({orm::arg(MedidaMejora::conjunto, conjunto)});
    for (orm::Model* r : *medidas)
      filas.list().push_back(orm::as<MedidaMejora>(r)->exportarAAplicacionTarvoDatosAnalisisEconomico());
  }
  return filas;
}

Value costesMedidas(const C& c) {
  return costesDe(c, {&orm::info<MedidaMejoraAislamiento>(), &orm::info<MedidaMejoraHueco>(),
                      &orm::info<MedidaMejoraPT>(), &orm::info<MedidaMejoraInstalaciones>()});
}

Value costesEdificioCompleto(const C& c) { return costesDe(c, {&orm::info<MedidaMejoraEdificioCompleto>()}); }

}  // namespace

std::vector<Hueco*> ConjuntoMedidaMejora::importarDeTarvoHuecos() {
  const Value grupo = value(conjuntoTarvo);
  const Value lista =
      grupo.isObject() && grupo.object().has(kHuecosMejorados) ? grupo.object().get(kHuecosMejorados) : Value();
  const core::List* objetos = elementos(lista);
  if (!objetos) throw core::FileError(delGrupo(*this) + " no da sus huecos mejorados", std::string(kHuecosMejorados));
  Proyecto* p = parent(ConjuntoMedidaMejora::proyecto);
  // The set's openings name elements of no project, as the registry holds them now: gathered once
  // rather than searched for once an opening (the loop makes openings only).
  const IndiceCerramientos indice(nullptr);
  std::vector<Hueco*> hechos;
  for (const Value& objeto : core::List(*objetos)) {
    if (!objeto.isObject())
      throw core::FileError(
          delGrupo(*this) + ": el hueco mejorado " + std::to_string(hechos.size() + 1) + " no es un hueco de Tarvo",
          std::string(kHuecosMejorados));
    // An estimated object all frame is a window here too, never a door.
    const bool estimado = tarvo::esHuecoDeClase(objeto.object(), tarvo::kHuecoEstimadas);
    Hueco* hueco = estimado ? orm::make<HuecoEstimado>() : orm::make<HuecoConocido>();
    hueco->set(Hueco::conjunto, static_cast<orm::Model*>(this));
    std::vector<std::string> problemas;
    hueco->importarDeTarvo(objeto, &problemas, &indice);
    importacion::PasoTarvo::decodificaNombre(*hueco);
    if (p)
      for (std::string& problema : problemas) anota(*p, std::move(problema));
    hechos.push_back(hueco);
  }
  return hechos;
}

namespace conjuntos {

void conectaIntercambioGrupo() {
  intercambioConjuntoMedidas.importarDeTarvo = &importarGrupoMedidas;
  intercambioConjuntoMedidas.exportarAAplicacionTarvo = &exportarGrupoMedidas;
  intercambioConjuntoMedidas.costes = &costesMedidas;
  intercambioConjuntoMedidas.filaGrupo = &filaGrupoMedidas;
  intercambioConjuntoMedidas.grupoDeFila = &grupoDeFilaMedidas;
  intercambioConjuntoEdificioCompleto.importarDeTarvo = &importarGrupoEdificioCompleto;
  intercambioConjuntoEdificioCompleto.exportarAAplicacionTarvo = &exportarGrupoEdificioCompleto;
  intercambioConjuntoEdificioCompleto.costes = &costesEdificioCompleto;
  intercambioConjuntoEdificioCompleto.filaGrupo = &filaGrupoEdificioCompleto;
  intercambioConjuntoEdificioCompleto.grupoDeFila = &grupoDeFilaEdificioCompleto;
}

}  // namespace conjuntos
}  // namespace model
